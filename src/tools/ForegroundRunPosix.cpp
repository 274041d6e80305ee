// Running a program in the foreground on POSIX systems: a child of ours in
// a process group of its own, never started through a shell, waited for.
// While it runs, the signals that would end this process end the program's
// group instead, and this process reports them once the program is gone.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/EndingSignalsPosix.h"
#include "tools/ChildProcessPosix.h"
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

/// Waits for the child and reads how it ended.
ForegroundResult WaitForProgram(pid_t pid, const LaunchRequest& request) {
  std::optional<ChildEnd> end = ReapChild(pid);
  if (!end) return NotStarted(request.file + ": " + std::strerror(errno));
  if (end->signal == 0) return {end->status, std::nullopt, 0};
  return {end->status,
          request.file + " was ended by signal " + std::to_string(end->signal) + " (" +
              ::strsignal(end->signal) + ")",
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
    if (!in_time) GroupEnding().EndAndWait(started.pid);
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
