// The commands that run the build chain, whole or one of its steps.

#include <optional>
#include <string>

#include "chain/BuildChain.h"
#include "cli/CliReporting.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"
#include "common/Clock.h"

namespace merrow::cli {
namespace {

/// The build chain in the foreground: each tool is waited for and its
/// output passes through. A whole build names the step that fails on
/// standard error; a step run alone ends with its exit status only.
class ForegroundChain : public BuildHost {
 public:
  explicit ForegroundChain(const CliArgs& args)
      : args_(args), log_(args.project), messages_(args.project) {}

  int Build() {
    // The tools' lines are traced through the map the runs of this build
    // make, not one read again from the files.
    locator_.emplace(args_.project, state_.Map, WriteOwnErrorLine);
    SystemClock clock;
    BuildChain(args_.project, state_, clock, *this).Start();
    return status_;
  }

  int RunStep(BuildStep::Kind kind) {
    alone_ = true;
    SystemClock clock;
    BuildChain(args_.project, state_, clock, *this).StartStep(kind);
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
    // A process that did not write the generated files rebuilds their map.
    if (!locator_) locator_.emplace(SourceLocator::Rebuilt(args_.project, WriteOwnErrorLine));
    ended(RunToolStep(*locator_, launch, args_.timeout, output));
  }
  void ShowFailure(const Failure& failure) override { ReportFailure(failure, args_.project); }
  void ShowNoLinkBatch(const std::string& batch) override {
    WriteOwnErrorLine("link batch not found: " + batch +
                      " (write it yourself, beside the project)");
  }
  void StepEnded(const BuildStep& step, int status, bool) override {
    if (status != kExitOk && !alone_)
      WriteOwnErrorLine("build stopped at the " + std::string(step.name) + " step (exit status " +
                        std::to_string(status) + ")");
  }
  void BuildEnded(const BuildOutcome& outcome) override { status_ = outcome.status; }

 private:
  const CliArgs& args_;
  bool alone_ = false;
  StdoutLog log_;
  StderrMessages messages_;
  // One process, one program run: post-processing takes what this
  // pre-processing run left behind.
  RunState state_;
  std::optional<SourceLocator> locator_;
  int status_ = kExitOk;
};

}  // namespace

int BuildCommand(const CliArgs& args) { return ForegroundChain(args).Build(); }

int PreprocessCommand(const CliArgs& args) {
  return ForegroundChain(args).RunStep(BuildStep::kPreProcess);
}

// A process of its own has no earlier pre-processing run: the step reads
// the source again first.
int PostprocessCommand(const CliArgs& args) {
  return ForegroundChain(args).RunStep(BuildStep::kPostProcess);
}

int CompileCommand(const CliArgs& args) {
  return ForegroundChain(args).RunStep(BuildStep::kCompile);
}

int AssembleCommand(const CliArgs& args) {
  return ForegroundChain(args).RunStep(BuildStep::kAssemble);
}

// The batch's outputs are the user's own business: nothing is checked after it.
int LinkCommand(const CliArgs& args) { return ForegroundChain(args).RunStep(BuildStep::kLink); }

}  // namespace merrow::cli
