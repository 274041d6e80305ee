#include <string>

#include "chain/BuildChain.h"
#include "cli/CliReporting.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"
#include "common/Clock.h"

namespace merrow::cli {
namespace {

/// The build chain in the foreground: each tool is waited for, its output
/// passes through, and the step that fails is named on standard error.
class ForegroundBuild : public BuildHost {
 public:
  explicit ForegroundBuild(const CliArgs& args)
      : args_(args), log_(args.project), locator_(args.project, state_.Map, WriteOwnErrorLine) {}

  int Run() {
    SystemClock clock;
    BuildChain(args_.project, state_, clock, *this).Start();
    return status_;
  }

  ProcessingLog& Log() override { return log_; }
  MessageSink& Messages() override { return messages_; }
  std::optional<std::string> ToolPath(BuildTool tool) override {
    ToolSettings tools = ReadToolSettings(args_);
    std::string path = tool == BuildTool::kCompiler
                           ? FindTool(kCompilerRole, tools.compiler_path)
                           : FindTool(kAssemblerRole, tools.assembler_path);
    if (path.empty()) return std::nullopt;
    return path;
  }
  CompilerOptions Options() override { return ReadToolSettings(args_).options; }
  std::uint64_t CodeSize() override { return ReadCodeSize(args_); }
  void RunTool(const ToolLaunch& launch, const std::optional<ToolOutput>& output,
               std::function<void(int)> ended) override {
    // The tools' lines are traced through the map the runs of this build
    // made, not one read again from the files.
    ended(RunToolStep(locator_, launch, args_.timeout, output));
  }
  void ShowFailure(const Failure& failure) override { ReportFailure(failure); }
  void StepEnded(const BuildStep& step, int status, bool) override {
    if (status != kExitOk)
      WriteOwnErrorLine("build stopped at the " + std::string(step.name) + " step (exit status " +
                        std::to_string(status) + ")");
  }
  void BuildEnded(const BuildOutcome& outcome) override { status_ = outcome.status; }

 private:
  const CliArgs& args_;
  StdoutLog log_;
  StderrMessages messages_;
  // One process, one program run: post-processing takes what this
  // pre-processing run left behind.
  RunState state_;
  SourceLocator locator_;
  int status_ = kExitOk;
};

}  // namespace

int BuildCommand(const CliArgs& args) { return ForegroundBuild(args).Run(); }

}  // namespace merrow::cli
