#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "common/Clock.h"
#include "preprocess/PreProcess.h"

namespace merrow::cli {

int PreprocessCommand(const CliArgs& args) {
  StdoutLog log;
  StderrMessages messages;
  SystemClock clock;
  RunState state;
  PreProcess(args.project, state, log, messages, clock);
  return messages.Shown() || log.SawProblem() ? kExitFailed : kExitOk;
}

}  // namespace merrow::cli
