#include "cli/ToolStep.h"

#include <string_view>

#include "chain/SourceLocator.h"
#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "common/FileSystem.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"
#include "tools/CommandText.h"
#include "tools/ForegroundRun.h"
#include "tools/LaunchFile.h"

namespace merrow::cli {

std::string FindTool(const ToolRole& role, const std::string& given) {
  std::string name = role.name;
  std::string remedy = std::string(" (give ") + role.option + " PATH, or set it in the window)";
  if (given.empty()) {
    WriteOwnErrorLine("no " + name + " set" + remedy);
    return "";
  }
  bool bare_name = given.find('/') == std::string::npos;
  std::string path = LocateProgram(given);
  if (path.empty() || !FileExists(path)) {
    WriteOwnErrorLine(name + " not found" + (bare_name ? " on PATH" : "") + ": " + given + remedy);
    return "";
  }
  return path;
}

std::string FindLinkBatch(const std::string& project) {
  std::string batch = ProjectFiles(project).Path(ext::kLinkBatch);
  if (FileExists(batch)) return batch;
  WriteOwnErrorLine("link batch not found: " + batch + " (write it yourself, beside the project)");
  return "";
}

int RunToolStep(const std::string& project, const ToolLaunch& launch,
                std::optional<std::chrono::milliseconds> timeout,
                const std::optional<ToolOutput>& output) {
  // A process that did not write the generated files rebuilds their map.
  SourceLocator locator = SourceLocator::Rebuilt(project, WriteOwnErrorLine);
  return RunToolStep(locator, launch, timeout, output);
}

int RunToolStep(SourceLocator& locator, const ToolLaunch& launch,
                std::optional<std::chrono::milliseconds> timeout,
                const std::optional<ToolOutput>& output) {
  if (launch.Refused()) {
    WriteOwnErrorLine(launch.message);
    return kExitFailed;
  }
  const FileState before = output ? StateBeforeTool(*output) : FileState{};
  // Each line of the tool's that names a line of a generated file is
  // followed by the source line it traces to, in the form editors follow.
  ForegroundResult result = RunInForeground(
      launch.request, [](const LaunchPlan& plan) { WriteErrorLine(CommandText(plan)); }, timeout,
      [&locator](std::string_view line) { return locator.MappedLine(line); });
  // The output a tool wrote and this process could not pass on makes the
  // command fail at its end, as a log that could not be written does.
  NoteUnwrittenOutput(result.output_error, result.error_output_error);
  if (!result.problem.empty()) WriteOwnErrorLine(result.problem);
  if (result.ending_signal != 0) return 128 + result.ending_signal;
  if (result.status != kExitOk || !output) return result.status;
  std::string stale = StaleOutputMessage(*output, before);
  if (stale.empty()) return kExitOk;
  WriteOwnErrorLine(stale);
  return kExitFailed;
}

}  // namespace merrow::cli
