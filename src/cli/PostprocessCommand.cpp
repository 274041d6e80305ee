#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"

namespace merrow::cli {

int RunPostprocessing(const std::string& project, RunState& state) {
  StdoutLog log(project);
  StderrMessages messages(project);
  PostProcess(project, state, log, messages);
  return messages.Shown() || log.SawProblem() ? kExitFailed : kExitOk;
}

int PostprocessCommand(const CliArgs& args) {
  // A process has no earlier pre-processing run: rebuild what it would have
  // left behind from the source.
  RunState state;
  ScanRunState(args.project, state);
  return RunPostprocessing(args.project, state);
}

}  // namespace merrow::cli
