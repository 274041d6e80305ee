#include "tools/ToolOutputs.h"

#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "project/ProjectFiles.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

ToolOutput CompilerOutputOf(const std::string& project_path) {
  return {"compiler output", ProjectFiles(project_path).Path(ext::kCompilerOutput)};
}

ToolOutput AssemblerListingOf(const std::string& project_path) {
  return {"assembler listing", ProjectFiles(project_path).Path(ext::kAssemblerListing)};
}

FileState StateOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size), Nanoseconds(st.st_ctim)};
}

FileState StateBeforeTool(const ToolOutput& output) {
  FileState before = StateOf(output.path);
  if (!before.exists) return before;
  // Change times come from the coarse clock. A file changed in the current
  // tick (or stamped ahead of the clock, after the clock was set back) is
  // waited out for a few milliseconds at most.
  for (int waited = 0; waited < 20; ++waited) {
    timespec now;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (Nanoseconds(now) > before.change_ns) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return before;
}

std::string StaleOutputMessage(const ToolOutput& output, const FileState& before) {
  FileState after = StateOf(output.path);
  if (!after.exists) return "The " + output.description + " " + output.path + " was not written";
  if (after == before)
    return "The " + output.description + " " + output.path +
           " is as an earlier run left it: it was not written by this run";
  return "";
}

}  // namespace merrow
