// Starting a planned program in a child process: fork, then exec in the
// child, with a close-on-exec pipe that tells the parent whether the exec
// happened. The pipe closes empty on a successful exec and carries a
// StartFailure otherwise.

#include "tools/ProgramStartPosix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace merrow {
namespace {

[[noreturn]] void ReportFromChild(int fd, StartFailure::Stage stage, int error) {
  StartFailure failure{stage, error};
  [[maybe_unused]] ssize_t ignored = ::write(fd, &failure, sizeof failure);
  ::_exit(127);
}

/// Runs in the child after fork: only async-signal-safe calls. `parent` is
/// the process that waits for a program in the foreground.
[[noreturn]] void ExecPlan(const LaunchPlan& plan, char* const* argv, char* const* envp,
                           StartMode mode, int report_fd, OutputStreams streams = {},
                           pid_t parent = 0) {
  if (mode == StartMode::kForeground) {
    ::setpgid(0, 0);
    // It ends with the process that waits for it, even one killed without
    // a chance to end it (SIGKILL): nothing is left running that nobody
    // waits for. Already gone, its end came before this.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
  }
  if (streams.out >= 0) ::dup2(streams.out, STDOUT_FILENO);
  if (streams.err >= 0) ::dup2(streams.err, STDERR_FILENO);
  if (streams.in >= 0) ::dup2(streams.in, STDIN_FILENO);
  // The program starts as if from a shell: the signals this process ignores
  // or handles have their default effect again, before any is let through.
  struct sigaction by_default = {};
  by_default.sa_handler = SIG_DFL;
  for (int signal : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP})
    ::sigaction(signal, &by_default, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (mode == StartMode::kDetached) {
    int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) ::dup2(null_fd, STDIN_FILENO);
  }
  if (!plan.directory.empty() && ::chdir(plan.directory.c_str()) != 0)
    ReportFromChild(report_fd, StartFailure::kEnterDirectory, errno);
  ::execve(argv[0], argv, envp);
  ReportFromChild(report_fd, StartFailure::kStart, errno);
}

void WaitForExit(pid_t pid) {
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool HasEnded(pid_t pid) {
  siginfo_t info = {};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

StartedProgram StartProgram(const LaunchPlan& plan, StartMode mode, OutputStreams streams) {
  std::vector<char*> argv;
  for (const std::string& argument : plan.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Made before the fork: the child may only make async-signal-safe calls.
  std::vector<char*> envp;
  for (const std::string& entry : plan.environment)
    envp.push_back(const_cast<char*>(entry.c_str()));
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return {-1, StartFailure{StartFailure::kStart, errno}};
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid < 0) {
    int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return {-1, StartFailure{StartFailure::kStart, error}};
  }
  if (pid == 0) {
    ::close(report[0]);
    if (mode == StartMode::kForeground)
      ExecPlan(plan, argv.data(), envp.data(), mode, report[1], streams, parent);
    // A first child starts a new session, forks the program and exits at
    // once, so that init adopts the program.
    ::setsid();
    pid_t program = ::fork();
    if (program < 0) ReportFromChild(report[1], StartFailure::kStart, errno);
    if (program == 0) ExecPlan(plan, argv.data(), envp.data(), mode, report[1]);
    ::_exit(0);
  }
  ::close(report[1]);
  // Also here, so that the group exists before anything is sent to it; once
  // the child has run exec this fails, and the child has done it itself.
  if (mode == StartMode::kForeground) ::setpgid(pid, pid);
  StartedProgram started{pid, std::nullopt};
  StartFailure failure{};
  ssize_t got;
  while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) started.failure = failure;
  // The first child of a detached start, and a child that failed to start,
  // have nothing more to say: reap them now.
  if (mode == StartMode::kDetached || started.failure) {
    WaitForExit(pid);
    started.pid = -1;
  }
  return started;
}

std::string StartProblemText(const LaunchRequest& request, const LaunchPlan& plan,
                             const std::optional<StartFailure>& failure) {
  std::string text = (plan.document ? "Unable to open " : "Unable to start ") + request.file;
  if (!failure) return text + ": " + plan.problem.value_or("");
  if (failure->stage == StartFailure::kEnterDirectory) text += " in " + plan.directory;
  return text + ": " + std::strerror(failure->error);
}

}  // namespace merrow
