// Planning and starting programs and opening documents on POSIX systems:
// never through a shell, always detached, never waited for.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tools/LaunchFile.h"
#include "tools/ProgramStartPosix.h"
#include "tools/WindowsProgram.h"

namespace merrow {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

/// An executable file the kernel can start: an ELF binary or a "#!" script.
/// The execute bit alone is not enough: Windows programs on a FAT or NTFS
/// mount carry it too.
bool IsNativeExecutable(const std::string& path) {
  if (!IsExecutableFile(path)) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char magic[4] = {};
  ssize_t got = ::read(fd, magic, sizeof magic);
  ::close(fd);
  constexpr char kElfMagic[4] = {0x7f, 'E', 'L', 'F'};
  if (got >= 4 && std::memcmp(magic, kElfMagic, 4) == 0) return true;
  return got >= 2 && magic[0] == '#' && magic[1] == '!';
}

}  // namespace

std::string FindProgram(const std::string& name) {
  const char* search_path = std::getenv("PATH");
  std::string_view rest =
      search_path && *search_path ? search_path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = rest.find(':');
    std::string directory(rest.substr(0, colon));
    std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return "";
    rest.remove_prefix(colon + 1);
  }
}

LaunchPlan PlanLaunch(const LaunchRequest& request, const ProgramFinder& find_program) {
  LaunchPlan plan;
  plan.directory = request.directory;
  std::string windows_extension = WindowsProgramExtension(request.file);
  struct stat st;
  if (::stat(request.file.c_str(), &st) != 0) {
    plan.document = windows_extension.empty();
    plan.problem = std::strerror(errno);
    return plan;
  }
  // Resolved here, before the program changes into its working directory,
  // so that the file started is the one the caller looked at.
  std::string file = std::filesystem::absolute(request.file).string();
  if (IsNativeExecutable(file)) {
    plan.argv = ProgramArguments({file}, request);
  } else if (!windows_extension.empty()) {
    std::string wine = find_program("wine");
    std::optional<std::string> problem =
        WineProblemText(request.file, file, windows_extension, wine);
    if (!problem && windows_extension == "bat")
      problem = BatchPercentProblem(ProgramArguments({file}, request));
    if (problem) {
      plan.problem = std::move(problem);
    } else if (windows_extension == "bat") {
      plan.argv = ProgramArguments({wine, "cmd", "/c", file}, request);
      // wine quotes each argument that holds a blank, as Windows programs
      // read them; but cmd drops the first and the last quote of a line
      // after /c that begins with one, which breaks a quoted batch path
      // followed by a quoted argument. Named through a variable, the line
      // begins with "%", and cmd puts the quoted path in its place.
      if (file.find_first_of(" \t") != std::string::npos) {
        plan.environment.push_back(std::string(kBatchVariable) + "=\"" + file + "\"");
        plan.argv[3] = "%" + std::string(kBatchVariable) + "%";
      }
    } else {
      plan.argv = ProgramArguments({wine, file}, request);
    }
  } else {
    plan.document = true;
    std::string xdg_open = find_program("xdg-open");
    if (xdg_open.empty())
      plan.problem = "xdg-open is not installed";
    else
      plan.argv = {xdg_open, file};
  }
  return plan;
}

void LaunchFile(const LaunchRequest& request, ProcessingLog& log) {
  LaunchPlan plan = PlanLaunch(request);
  if (plan.problem) {
    log.Append(StartProblemText(request, plan));
    return;
  }
  StartedProgram started = StartProgram(plan, StartMode::kDetached);
  if (started.failure) log.Append(StartProblemText(request, plan, started.failure));
}

}  // namespace merrow
