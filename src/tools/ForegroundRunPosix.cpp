// Running a program in the foreground on POSIX systems: a child of ours,
// never started through a shell, waited for.

#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "tools/ForegroundRun.h"
#include "tools/ProgramStartPosix.h"

namespace merrow {
namespace {

constexpr int kNotStarted = 1;

ForegroundResult NotStarted(std::string problem) { return {kNotStarted, std::move(problem)}; }

/// Waits for the child and reads how it ended.
ForegroundResult WaitForProgram(pid_t pid, const LaunchRequest& request) {
  int wait_status = 0;
  while (::waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) return NotStarted(request.file + ": " + std::strerror(errno));
  }
  if (WIFEXITED(wait_status)) return {WEXITSTATUS(wait_status), ""};
  int signal = WTERMSIG(wait_status);
  return {128 + signal, request.file + " was ended by signal " + std::to_string(signal) + " (" +
                            ::strsignal(signal) + ")"};
}

}  // namespace

ForegroundResult RunInForeground(const LaunchRequest& request, const AnnounceRun& announce) {
  LaunchPlan plan = PlanLaunch(request);
  if (plan.problem.empty() && plan.document) plan.problem = "not an executable program";
  // What is started here is always meant as a program.
  plan.document = false;
  if (!plan.problem.empty()) return NotStarted(StartProblemText(request, plan));
  if (announce) announce(plan);
  StartedProgram started = StartProgram(plan, StartMode::kForeground);
  if (started.failure) return NotStarted(StartProblemText(request, plan, started.failure));
  return WaitForProgram(started.pid, request);
}

}  // namespace merrow
