/*
 * Pre-processes a project, and fails when a message was shown or the log saw a problem.
 * RunPreprocessing fills its caller's RunState; the command itself starts with an empty one.
 */
#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "common/Clock.h"
#include "preprocess/PreProcess.h"

namespace merrow::cli {

int RunPreprocessing(const std::string& project, RunState& state) {
  StdoutLog log(project);
  StderrMessages messages(project);
  SystemClock clock;
  PreProcess(project, state, log, messages, clock);
  return messages.Shown() || log.SawProblem() ? kExitFailed : kExitOk;
}

int PreprocessCommand(const CliArgs& args) {
  RunState state;
  return RunPreprocessing(args.project, state);
}

}  // namespace merrow::cli
