#include <functional>
#include <string>

#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "common/Failure.h"
#include "common/FileSystem.h"
#include "project/ProjectFiles.h"
#include "project/RunState.h"
#include "project/ToolChain.h"

namespace merrow::cli {
namespace {

struct BuildStep {
  const char* name;  // as the command of the step alone is called
  std::function<int()> run;
};

/// Runs one step; a failure it raises ends the step like a failed tool.
/// When the step fails, one line names it.
int RunBuildStep(const BuildStep& step) {
  int status;
  try {
    status = step.run();
  } catch (const Failure& failure) {
    ReportFailure(failure.Text());
    status = kExitFailed;
  }
  if (status != kExitOk)
    WriteOwnErrorLine("build stopped at the " + std::string(step.name) + " step (exit status " +
                      std::to_string(status) + ")");
  return status;
}

bool LinkBatchExists(const std::string& project) {
  return FileExists(ProjectFiles(project).Path(ext::kLinkBatch));
}

}  // namespace

int BuildCommand(const CliArgs& args) {
  // One process, one program run: post-processing takes what this
  // pre-processing run left behind.
  RunState state;
  const BuildStep steps[] = {
      {"preprocess", [&] { return RunPreprocessing(args.project, state); }},
      {"compile", [&] { return CompileCommand(args); }},
      {"postprocess", [&] { return RunPostprocessing(args.project, state); }},
      {"assemble", [&] { return AssembleCommand(args); }},
      {"link", [&] { return LinkBatchExists(args.project) ? LinkCommand(args) : kExitOk; }},
      {"map", [&] { return ReportProgramSize(args, state); }},
  };
  for (const BuildStep& step : steps)
    if (int status = RunBuildStep(step); status != kExitOk) return status;
  return kExitOk;
}

}  // namespace merrow::cli
