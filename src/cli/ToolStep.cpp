#include "cli/ToolStep.h"

#include <string_view>

#include "chain/SourceLocator.h"
#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "common/FileSystem.h"
#include "tools/CommandText.h"
#include "tools/ForegroundRun.h"
#include "tools/LaunchFile.h"
#include "tools/ToolStart.h"

namespace merrow::cli {

std::string FindTool(const ToolRole& role, const std::string& given) {
  std::string name = role.name;
  std::string remedy = std::string(" (give ") + role.option + " PATH, or set it in the window)";
  if (given.empty()) {
    WriteOwnErrorLine("no " + name + " set" + remedy);
    return "";
  }
  bool bare_name = !HasDirectoryPart(given);
  std::string path = LocateProgram(given);
  if (path.empty() || !FileExists(path)) {
    WriteOwnErrorLine(name + " not found" + (bare_name ? " on PATH" : "") + ": " + given + remedy);
    return "";
  }
  return path;
}

namespace {

int RunLaunch(const ToolLaunch& launch, std::optional<std::chrono::milliseconds> timeout,
              const std::optional<ToolOutput>& output, const AnnotateLine& annotate) {
  if (launch.Refused()) {
    WriteOwnErrorLine(*launch.message);
    return kExitFailed;
  }
  const FileState before = output ? StateBeforeTool(*output) : FileState{};
  ForegroundResult result = RunInForeground(
      launch.request, [](const LaunchPlan& plan) { WriteErrorLine(CommandText(plan)); }, timeout,
      annotate);
  // The output a tool wrote and this process could not pass on makes the
  // command fail at its end, as a log that could not be written does.
  NoteUnwrittenOutput(result.output_error, result.error_output_error);
  if (result.problem) WriteOwnErrorLine(*result.problem);
  if (result.ending_signal != 0) return 128 + result.ending_signal;
  if (result.status != kExitOk || !output) return result.status;
  std::optional<std::string> stale = StaleOutputMessage(*output, before);
  if (!stale) return kExitOk;
  WriteOwnErrorLine(*stale);
  return kExitFailed;
}

}  // namespace

int RunToolStep(SourceLocator& locator, const ToolLaunch& launch,
                std::optional<std::chrono::milliseconds> timeout,
                const std::optional<ToolOutput>& output) {
  // Each line of the tool's that names a line of a generated file is
  // followed by the source line it traces to, in the form editors follow.
  return RunLaunch(launch, timeout, output,
                   [&locator](std::string_view line) { return locator.MappedLine(line); });
}

int RunUntracedStep(const ToolLaunch& launch, std::optional<std::chrono::milliseconds> timeout) {
  return RunLaunch(launch, timeout, std::nullopt, {});
}

int ShowUnstartedStep(const ToolLaunch& launch) {
  ToolStart start = DecideToolStart(launch);
  if (start.kind != ToolStart::kReady) {
    WriteOwnErrorLine(start.message);
    return kExitFailed;
  }
  WriteErrorLine(CommandText(start.plan));
  return kExitOk;
}

std::string BuildCommandText(const std::string& project) {
  LaunchPlan build_command;
  build_command.argv = {"merrow-cli", "build", project};
  return CommandText(build_command);
}

}  // namespace merrow::cli
