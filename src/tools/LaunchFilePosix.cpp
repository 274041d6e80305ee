// Starting programs and opening documents on POSIX systems: never through a
// shell, always detached, never waited for.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "tools/LaunchFile.h"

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

/// The extension of a Windows program, lower-cased: "exe", "com" or "bat";
/// empty for any other file.
std::string WindowsProgramExtension(const std::string& path) {
  if (path.size() < 4 || path[path.size() - 4] != '.') return "";
  std::string extension;
  for (char c : path.substr(path.size() - 3))
    extension += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return extension == "exe" || extension == "com" || extension == "bat" ? extension : "";
}

std::vector<std::string> Arguments(std::vector<std::string> leading, std::string_view parameters) {
  for (std::string& argument : SplitParameters(parameters)) leading.push_back(std::move(argument));
  return leading;
}

/// What the started child reports back through the pipe when it fails.
struct ChildFailure {
  enum Stage : int { kEnterDirectory, kStart } stage;
  int error;
};

[[noreturn]] void ReportFromChild(int fd, ChildFailure::Stage stage, int error) {
  ChildFailure failure{stage, error};
  [[maybe_unused]] ssize_t ignored = ::write(fd, &failure, sizeof failure);
  ::_exit(127);
}

/// Runs in the grandchild, after fork: only async-signal-safe calls.
[[noreturn]] void ExecPlan(const LaunchPlan& plan, char* const* argv, int report_fd) {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  int null_fd = ::open("/dev/null", O_RDONLY);
  if (null_fd >= 0) ::dup2(null_fd, STDIN_FILENO);
  if (!plan.directory.empty() && ::chdir(plan.directory.c_str()) != 0)
    ReportFromChild(report_fd, ChildFailure::kEnterDirectory, errno);
  ::execv(argv[0], argv);
  ReportFromChild(report_fd, ChildFailure::kStart, errno);
}

/// Starts the plan detached: a first child starts a new session, forks the
/// program and exits at once, so the program is adopted by init and never
/// becomes our zombie. A close-on-exec pipe tells whether it started: it
/// closes empty on a successful exec and carries a ChildFailure otherwise.
/// Returns the failure, if any.
std::optional<ChildFailure> StartDetached(const LaunchPlan& plan) {
  std::vector<char*> argv;
  for (const std::string& argument : plan.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return ChildFailure{ChildFailure::kStart, errno};
  pid_t pid = ::fork();
  if (pid < 0) {
    int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return ChildFailure{ChildFailure::kStart, error};
  }
  if (pid == 0) {
    ::close(report[0]);
    ::setsid();
    pid_t program = ::fork();
    if (program < 0) ReportFromChild(report[1], ChildFailure::kStart, errno);
    if (program == 0) ExecPlan(plan, argv.data(), report[1]);
    ::_exit(0);
  }
  ::close(report[1]);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  ChildFailure failure{};
  ssize_t got;
  while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) return failure;
  return std::nullopt;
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

std::vector<std::string> SplitParameters(std::string_view parameters) {
  std::vector<std::string> arguments;
  size_t pos = 0;
  while (true) {
    pos = parameters.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return arguments;
    size_t end = parameters.find_first_of(" \t", pos);
    arguments.emplace_back(parameters.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) return arguments;
    pos = end;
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
    plan.argv = Arguments({file}, request.parameters);
  } else if (!windows_extension.empty()) {
    std::string wine = find_program("wine");
    if (wine.empty()) {
      plan.problem = "wine is not installed";
    } else if (windows_extension == "bat") {
      plan.argv = Arguments({wine, "cmd", "/c", file}, request.parameters);
    } else {
      plan.argv = Arguments({wine, file}, request.parameters);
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
  std::string subject = (plan.document ? "Unable to open " : "Unable to start ") + request.file;
  if (!plan.problem.empty()) {
    log.Append(subject + ": " + plan.problem);
    return;
  }
  if (std::optional<ChildFailure> failure = StartDetached(plan)) {
    if (failure->stage == ChildFailure::kEnterDirectory) subject += " in " + plan.directory;
    log.Append(subject + ": " + std::strerror(failure->error));
  }
}

}  // namespace merrow
