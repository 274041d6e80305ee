#include "tools/ToolOutputs.h"

#include <chrono>
#include <thread>

#include "common/FileSystem.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"

namespace merrow {

ToolOutput CompilerOutputOf(const std::string& project_path) {
  return {"compiler output", ProjectFiles(project_path).Path(ext::kCompilerOutput)};
}

ToolOutput AssemblerListingOf(const std::string& project_path) {
  return {"assembler listing", ProjectFiles(project_path).Path(ext::kAssemblerListing)};
}

FileState StateOf(const std::string& path) {
  FileInfo info = InfoOf(path);
  if (info.kind == FileKind::kMissing) return {};
  return {true, info.device, info.index, info.size, info.changed_ns};
}

FileState StateBeforeTool(const ToolOutput& output) {
  FileState before = StateOf(output.path);
  if (!before.exists) return before;
  // A file changed in the current tick of the file clock (or stamped ahead
  // of it, after the clock was set back) is waited out for a few
  // milliseconds at most.
  for (int waited = 0; waited < 20; ++waited) {
    if (FileClockNow() > before.change_ns) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return before;
}

std::optional<std::string> StaleOutputMessage(const ToolOutput& output, const FileState& before) {
  FileState after = StateOf(output.path);
  if (!after.exists) return "The " + output.description + " " + output.path + " was not written";
  if (after == before)
    return "The " + output.description + " " + output.path +
           " is as an earlier run left it: it was not written by this run";
  return std::nullopt;
}

}  // namespace merrow
