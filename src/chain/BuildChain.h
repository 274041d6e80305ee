#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/Clock.h"
#include "common/Failure.h"
#include "common/ProcessingLog.h"
#include "project/RunState.h"
#include "project/ToolChain.h"
#include "tools/ToolLaunches.h"
#include "tools/ToolOutputs.h"

namespace merrow {

/// One step of a build.
struct BuildStep {
  enum Kind { kPreProcess, kCompile, kPostProcess, kAssemble, kLink, kProgramSize, kProgramChip };
  Kind kind;
  /// As merrow-cli calls the command for the step alone ("compile"); the
  /// size report after the last tool is "map".
  const char* name;
  /// As the window's log names it: the caption of its button ("Compile").
  const char* title;
};

/// The steps of a build, in the order they run.
inline constexpr BuildStep kBuildSteps[] = {
    {BuildStep::kPreProcess, "preprocess", "Pre-Process"},
    {BuildStep::kCompile, "compile", "Compile"},
    {BuildStep::kPostProcess, "postprocess", "Post-Process"},
    {BuildStep::kAssemble, "assemble", "Assemble"},
    {BuildStep::kLink, "link", "Link"},
    {BuildStep::kProgramSize, "map", "Memory map"},
};
inline constexpr std::size_t kBuildStepCount = std::size(kBuildSteps);

/// The step after a build, run on its own: the program onto the chip.
inline constexpr BuildStep kProgramChipStep{BuildStep::kProgramChip, "program", "Program Chip"};

/// True for a step that starts an outside program.
bool RunsTool(const BuildStep& step);

/// The outside programs a build finds through its front end.
enum class BuildTool { kCompiler, kAssembler };

/// How a build ended.
struct BuildOutcome {
  /// 0 when every step went through; else the exit status of the step that
  /// failed (1 for a step run in this process).
  int status = 0;
  /// The step that failed or was running when the build was stopped.
  const BuildStep* step = nullptr;
  bool stopped = false;
};

/// What a front end gives a build, and how it carries out the steps that
/// start a tool: merrow-cli waits for each one, the window does not.
class BuildHost {
 public:
  virtual ~BuildHost() = default;

  /// Where the steps run in this process report.
  virtual ProcessingLog& Log() = 0;
  virtual MessageSink& Messages() = 0;
  /// The tool's path as the launch checks take it; nothing when the front
  /// end has no such tool (it has said so): the step then fails.
  virtual std::optional<std::string> ToolPath(BuildTool tool) = 0;
  virtual CompilerOptions Options() = 0;
  /// The chip's program memory, for the size report.
  virtual std::uint64_t CodeSize() = 0;
  /// Carries out a tool step: shows the message of a refused launch, or
  /// starts its request and, once the program has exited 0, checks `output`
  /// when there is one. Then calls `ended` with the step's exit status (0
  /// when it went through), before returning or later.
  virtual void RunTool(const ToolLaunch& launch, const std::optional<ToolOutput>& output,
                       std::function<void(int status)> ended) = 0;
  /// Shows a failure that ended a step.
  virtual void ShowFailure(const Failure& failure) = 0;
  /// The link step runs alone and the project has no link batch at
  /// `batch`: says so; the step fails.
  virtual void ShowNoLinkBatch(const std::string& batch) {
    Messages().ShowMessage(LinkBatchNotFoundMessage(batch));
  }

  /// Step `number` (from 1 of kBuildStepCount) begins.
  virtual void StepStarted(const BuildStep& /*step*/, std::size_t /*number*/) {}
  /// A step has ended with its exit status; `skipped` when it had nothing
  /// to do (no link batch).
  virtual void StepEnded(const BuildStep& /*step*/, int /*status*/, bool /*skipped*/) {}
  /// The build has ended; nothing of it runs any more.
  virtual void BuildEnded(const BuildOutcome& outcome) = 0;
};

/// One build of a project: the steps of kBuildSteps in order, stopping at
/// the first that fails. The pre- and post-processing runs share `state`,
/// so post-processing works with what this pre-processing found. A step
/// that fails is one that logs a problem line, shows a message, raises a
/// failure, or whose tool fails. The front ends' commands for one step
/// run that step alone through the same chain.
class BuildChain {
 public:
  /// `state`, `clock` and `host` must outlive the build.
  BuildChain(std::string project, RunState& state, Clock& clock, BuildHost& host);

  /// Runs the steps from the first until one starts a tool that has not
  /// ended yet, or the build has ended.
  void Start();
  /// Runs the step of `kind` alone, as Start runs the steps. Without the
  /// project's link batch, the link step alone fails (ShowNoLinkBatch)
  /// where a build leaves it out.
  void StartStep(BuildStep::Kind kind);
  /// Starts no further step: the build ends, stopped, when the running tool
  /// has ended (the front end ends it) or the step running in this process
  /// has, or at once when none runs.
  void Stop();
  bool Running() const { return running_; }

 private:
  enum class StepStart { kStarted, kNotFound, kNothingToDo };

  /// Runs the steps from `first` to the end of this run.
  void StartFrom(std::size_t first, std::size_t end);
  /// Runs steps from `index` on.
  void RunFrom(std::size_t index);
  /// Runs a step in this process; its exit status.
  int RunHere(const BuildStep& step);
  /// Starts the tool of the step at `index`, unless there is none to start.
  StepStart StartTool(const BuildStep& step, std::size_t index);
  /// The step at `index` has ended with `status`; true when the build goes on.
  bool StepDone(std::size_t index, int status, bool skipped = false);
  void End(const BuildOutcome& outcome);

  std::string project_;
  RunState& state_;
  Clock& clock_;
  BuildHost& host_;
  bool running_ = false;
  bool stop_asked_ = false;
  bool alone_ = false;                    // one step, run by its own command
  std::size_t end_ = kBuildStepCount;     // one past the last step of this run
  std::size_t running_here_ = 0;          // RunFrom calls under way
  std::optional<std::size_t> tool_step_;  // the step whose tool runs now
};

}  // namespace merrow
