// Running a program in the foreground on POSIX systems: a child of ours in
// a process group of its own, never started through a shell, waited for.
// While it runs, the signals that would end this process end the program's
// group instead, and this process reports them once the program is gone.

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/EndingSignalsPosix.h"
#include "tools/ForegroundRun.h"
#include "tools/OutputPumpPosix.h"
#include "tools/ProgramStartPosix.h"
#include "tools/ToolStart.h"

namespace merrow {
namespace {

/// The running program's group, for the handler; 0 while there is none.
volatile sig_atomic_t g_program_group = 0;
/// The last ending signal the handler passed on.
volatile sig_atomic_t g_received = 0;

void PassOn(int signal) {
  g_received = signal;
  if (g_program_group > 0) ::kill(-g_program_group, signal);
}

/// While it lives, SIGINT, SIGTERM and SIGHUP go to the program's group.
/// Made with those signals blocked; Watch(pid) lets them through.
class PassedOnSignals {
 public:
  PassedOnSignals() : held_(PassOn) { g_received = 0; }
  // First of all: the group is reaped by now, and its number may be
  // another's soon.
  ~PassedOnSignals() { g_program_group = 0; }
  PassedOnSignals(const PassedOnSignals&) = delete;
  PassedOnSignals& operator=(const PassedOnSignals&) = delete;

  void Watch(pid_t group) {
    g_program_group = group;
    held_.Unblock();
  }

 private:
  HeldEndingSignals held_;
};

/// While it lives, the terminal on standard input belongs to the program's
/// group, as a shell hands it to the command it runs, so that the program
/// can read it and set it up; nothing changes when this process does not
/// have the terminal.
class LentTerminal {
 public:
  explicit LentTerminal(pid_t group) {
    if (::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp())
      lent_ = ::tcsetpgrp(STDIN_FILENO, group) == 0;
  }
  ~LentTerminal() {
    if (!lent_) return;
    // Taking it back from the background, which SIGTTOU would stop.
    sigset_t ttou;
    sigset_t old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  LentTerminal(const LentTerminal&) = delete;
  LentTerminal& operator=(const LentTerminal&) = delete;

 private:
  bool lent_ = false;
};

/// Waits until the child `pid` has ended or `timeout` has passed; false on
/// the timeout. Without a timeout, until it has ended.
bool AwaitExit(pid_t pid, std::optional<std::chrono::milliseconds> timeout) {
  if (!timeout) return true;
  const Deadline deadline = DeadlineAfter(timeout);
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    if (HasEnded(pid)) break;
    std::chrono::milliseconds left = *TimeLeft(deadline);
    if (left.count() <= 0) {
      if (pidfd >= 0) ::close(pidfd);
      return false;
    }
    // Without a pidfd (kernels before 5.3), look again now and then.
    if (pidfd < 0) {
      ::usleep(10000);
      continue;
    }
    pollfd ended = {pidfd, POLLIN, 0};
    ::poll(&ended, 1, static_cast<int>(left.count()));  // an interruption looks again
  }
  if (pidfd >= 0) ::close(pidfd);
  return true;
}

/// Waits for the child and reads how it ended.
ForegroundResult WaitForProgram(pid_t pid, const LaunchRequest& request) {
  int wait_status = 0;
  while (::waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) return NotStarted(request.file + ": " + std::strerror(errno));
  }
  if (WIFEXITED(wait_status)) return {WEXITSTATUS(wait_status), std::nullopt, 0};
  int signal = WTERMSIG(wait_status);
  return {128 + signal,
          request.file + " was ended by signal " + std::to_string(signal) + " (" +
              ::strsignal(signal) + ")",
          0};
}

}  // namespace

ForegroundResult RunInForeground(const LaunchRequest& request, const AnnounceRun& announce,
                                 std::optional<std::chrono::milliseconds> timeout,
                                 const AnnotateLine& annotate) {
  ToolStart start = DecideToolStart(request);
  if (std::optional<std::string> problem = ForegroundStartProblem(start, request))
    return NotStarted(std::move(*problem));
  const LaunchPlan& plan = start.plan;
  if (announce) announce(plan);
  ForegroundResult result;
  bool in_time = true;
  {
    PassedOnSignals signals;
    std::optional<OutputPump> pump;
    if (annotate) pump.emplace(annotate);
    StartedProgram started =
        StartProgram(plan, StartMode::kForeground, pump ? pump->ChildEnds() : OutputStreams{});
    if (pump) pump->CloseChildEnds();
    if (started.failure) return NotStarted(StartProblemText(request, plan, started.failure));
    LentTerminal terminal(started.pid);
    signals.Watch(started.pid);
    const Deadline deadline = DeadlineAfter(timeout);
    in_time = !pump || pump->Pump(started.pid, deadline);
    if (in_time) in_time = AwaitExit(started.pid, TimeLeft(deadline));
    if (!in_time) {
      ::kill(-started.pid, SIGTERM);
      if (!AwaitExit(started.pid, kGracePeriod)) ::kill(-started.pid, SIGKILL);
    }
    if (pump) pump->Pump(started.pid, std::nullopt);  // what it wrote while it ended
    result = WaitForProgram(started.pid, request);
    if (pump) {
      result.output_error = pump->OutputError();
      result.error_output_error = pump->ErrorOutputError();
    }
  }
  // Read once the handlers are back: a signal that comes later finds the
  // process's own handler, one that came before is here.
  return EndedRun(result, g_received, in_time, request.file, timeout);
}

}  // namespace merrow
