#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"

namespace merrow::cli {

int PostprocessCommand(const CliArgs& args) {
  StdoutLog log;
  StderrMessages messages;
  // A process has no earlier pre-processing run: rebuild what it would have
  // left behind from the source.
  RunState state;
  ScanRunState(args.project, state);
  PostProcess(args.project, state, log, messages);
  return messages.Shown() || log.SawProblem() ? kExitFailed : kExitOk;
}

}  // namespace merrow::cli
