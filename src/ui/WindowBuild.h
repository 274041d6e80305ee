#pragma once

#include <QObject>
#include <QProcess>
#include <functional>
#include <optional>
#include <string>

#include "chain/BuildChain.h"
#include "chain/SourceLocator.h"
#include "settings/Settings.h"
#include "tools/LineRelay.h"
#include "ui/Boxes.h"
#include "ui/LogModel.h"
#include "ui/PlannedProcess.h"

namespace merrow {

/// Build All in the window: the build chain, with each tool started by a
/// QProcess in the project's folder and waited for without blocking the
/// window. Each tool's command and its output, a line at a time as it
/// comes, go to the log; a line that names a generated line tracing to the
/// source is followed by its mapped form, marked as an error.
class WindowBuild : public QObject, public BuildHost {
 public:
  /// What the window has chosen when the build starts.
  struct Tools {
    std::string compiler_path;
    std::string assembler_path;
    CompilerOptions options;
  };
  /// Takes the text of the status line.
  using StatusSink = std::function<void(const std::string& status)>;
  /// Told when the build has ended.
  using EndSink = std::function<void(const BuildOutcome& outcome)>;

  WindowBuild(LogModel& log, Boxes& boxes, const Settings& settings, QObject* parent);
  /// Ends a tool still running, and all it started.
  ~WindowBuild() override;

  /// Starts a build of `project`; `state` and `clock` must outlive it.
  void Start(const std::string& project, RunState& state, Clock& clock, Tools tools,
             StatusSink status, EndSink ended);
  /// One tool step of the build (Compile, Assemble, Link) run alone, as a
  /// step button starts it: its command, output and end ("Compile: done")
  /// in the log as Build All shows them, the status line naming it; Stop
  /// ends it. `state` and `clock` must outlive it.
  void StartStep(const std::string& project, BuildStep::Kind kind, RunState& state, Clock& clock,
                 Tools tools, StatusSink status, EndSink ended);
  /// Program Chip: `launch`, its checks made, run as a step of its own the
  /// way a build runs a tool step: its command, its output and its end in
  /// the log, the status line naming it; Stop ends it.
  void StartProgramChip(const std::string& project, const ToolLaunch& launch, StatusSink status,
                        EndSink ended);
  /// Ends the running tool (terminate, then kill after kGracePeriod);
  /// the build ends, stopped, once it has gone.
  void Stop();
  bool Running() const { return (chain_ && chain_->Running()) || single_step_; }
  /// The step that runs alone now (a step button's, Program Chip); nothing
  /// while a build runs or nothing does.
  const BuildStep* RunningAlone() const;

  ProcessingLog& Log() override { return log_; }
  MessageSink& Messages() override { return boxes_; }
  std::optional<std::string> ToolPath(BuildTool tool) override;
  CompilerOptions Options() override { return tools_.options; }
  std::uint64_t CodeSize() override;
  void RunTool(const ToolLaunch& launch, const std::optional<ToolOutput>& output,
               std::function<void(int)> ended) override;
  void ShowFailure(const Failure& failure) override;
  void StepStarted(const BuildStep& step, std::size_t number) override;
  void StepEnded(const BuildStep& step, int status, bool skipped) override;
  void BuildEnded(const BuildOutcome& outcome) override;

 private:
  /// Takes what a run of the chain needs, and makes the chain.
  void Begin(const std::string& project, RunState& state, Clock& clock, Tools tools,
             StatusSink status, EndSink ended);
  void ToolFinished(int exit_code, QProcess::ExitStatus exit_status);
  void ToolFailedToStart();
  /// The tool's process is gone: forget it and end its step with `status`.
  void EndTool(int status);
  /// The step that StartProgramChip ran has ended with `status`.
  void SingleStepEnded(int status);

  LogModel& log_;
  Boxes& boxes_;
  const Settings& settings_;
  Tools tools_;
  std::string project_;
  std::optional<BuildChain> chain_;
  std::optional<SourceLocator> locator_;
  const BuildStep* single_step_ = nullptr;       // the step run on its own, while it runs
  const BuildStep* chain_step_alone_ = nullptr;  // the chain's step that StartStep runs
  bool single_step_stopped_ = false;
  /// Why the last tool was not started; nothing when it was.
  std::optional<std::string> not_started_;
  LineMap no_line_map_;  // what a step run on its own traces through: nothing
  StatusSink status_;
  EndSink ended_;

  QProcess* process_ = nullptr;
  std::optional<LineRelay> relay_;
  std::optional<ToolOutput> output_;
  FileState output_before_;  // the output's state right before the tool started
  std::function<void(int)> tool_ended_;
  LaunchRequest request_;
  GraceKill* grace_kill_;
};

}  // namespace merrow
