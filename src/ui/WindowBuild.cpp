#include "ui/WindowBuild.h"

#include <utility>

#include "chain/CodeSizeSetting.h"
#include "common/TextRules.h"
#include "tools/CommandText.h"
#include "tools/ForegroundRun.h"
#include "tools/LaunchFile.h"
#include "tools/ToolStart.h"
#include "ui/ProcessGroup.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

/// A tool's line too long to keep whole: its beginning and a mark that
/// says how much of it is shown.
std::string CutLineText(const RelayedLine& line) {
  return std::string(line.text) + " [... cut: " + std::to_string(line.text.size()) + " of " +
         std::to_string(line.length) + " bytes shown]";
}

}  // namespace

WindowBuild::WindowBuild(LogModel& log, Boxes& boxes, const Settings& settings, QObject* parent)
    : QObject(parent),
      log_(log),
      boxes_(boxes),
      settings_(settings),
      grace_kill_(new GraceKill(this)) {}

WindowBuild::~WindowBuild() {
  if (!process_) return;
  GraceKill::KillNow(process_);
  process_->waitForFinished(1000);
}

void WindowBuild::Start(const std::string& project, RunState& state, Clock& clock, Tools tools,
                        StatusSink status, EndSink ended) {
  Begin(project, state, clock, std::move(tools), std::move(status), std::move(ended));
  chain_->Start();
}

void WindowBuild::StartStep(const std::string& project, BuildStep::Kind kind, RunState& state,
                            Clock& clock, Tools tools, StatusSink status, EndSink ended) {
  Begin(project, state, clock, std::move(tools), std::move(status), std::move(ended));
  for (const BuildStep& step : kBuildSteps)
    if (step.kind == kind) chain_step_alone_ = &step;
  chain_->StartStep(kind);
}

void WindowBuild::Begin(const std::string& project, RunState& state, Clock& clock, Tools tools,
                        StatusSink status, EndSink ended) {
  project_ = project;
  not_started_.reset();
  tools_ = std::move(tools);
  status_ = std::move(status);
  ended_ = std::move(ended);
  locator_.emplace(project, state.Map, [this](const std::string& note) { log_.Append(note); });
  chain_.emplace(project, state, clock, *this);
}

const BuildStep* WindowBuild::RunningAlone() const {
  if (single_step_) return single_step_;
  return chain_ && chain_->Running() ? chain_step_alone_ : nullptr;
}

void WindowBuild::StartProgramChip(const std::string& project, const ToolLaunch& launch,
                                   StatusSink status, EndSink ended) {
  project_ = project;
  status_ = std::move(status);
  ended_ = std::move(ended);
  // A programmer speaks of no generated file.
  locator_.emplace(project, no_line_map_, [this](const std::string& note) { log_.Append(note); });
  single_step_ = &kProgramChipStep;
  single_step_stopped_ = false;
  not_started_.reset();
  std::string running = std::string(single_step_->title) + ": running";
  RunTool(launch, std::nullopt, [this](int status) { SingleStepEnded(status); });
  if (process_) status_(running);
}

void WindowBuild::SingleStepEnded(int status) {
  const BuildStep& step = *single_step_;
  single_step_ = nullptr;
  std::string title = step.title;
  if (single_step_stopped_) {
    log_.Append(title + ": stopped");
    status_(title + ": stopped");
  } else {
    StepEnded(step, status, false);
    status_(not_started_.value_or(title + (status == 0 ? ": done" : ": failed")));
  }
  if (ended_) ended_({status, &step, single_step_stopped_});
}

void WindowBuild::Stop() {
  if (!Running()) return;
  if (single_step_)
    single_step_stopped_ = true;
  else
    chain_->Stop();
  if (!process_) return;
  // The tool leads a process group of its own: what it started goes too.
  EndProcessGroup(*process_, GroupEnd::kAskToEnd);
  grace_kill_->Arm(process_);
}

std::optional<std::string> WindowBuild::ToolPath(BuildTool tool) {
  // The launch checks the path as the buttons do.
  return tool == BuildTool::kCompiler ? tools_.compiler_path : tools_.assembler_path;
}

std::uint64_t WindowBuild::CodeSize() { return BoardCodeSize(Board(project_, settings_)); }

void WindowBuild::RunTool(const ToolLaunch& launch, const std::optional<ToolOutput>& output,
                          std::function<void(int)> ended) {
  ToolStart start = DecideToolStart(launch);
  if (start.kind != ToolStart::kReady) {
    // Nothing runs: the reason is the step's end, in the log and in the
    // status line, never an exit status; a check that refuses (and a tool
    // that is no program) says it in a box as well, once the status line
    // says it.
    log_.Append(start.message);
    not_started_ = start.message;
    ended(1);
    if (start.kind != ToolStart::kCannotStart) boxes_.ShowMessage(start.message);
    return;
  }
  not_started_.reset();
  const LaunchPlan& plan = start.plan;
  log_.Append(CommandText(plan));
  request_ = launch.request;
  output_ = output;
  if (output) output_before_ = StateBeforeTool(*output);
  tool_ended_ = std::move(ended);
  relay_.emplace([](std::string_view) {},
                 [this](const RelayedLine& line) {
                   // A progress count's lines end in CR: each takes the last one's row.
                   bool returned = line.end == LineEnd::kCarriageReturn;
                   if (line.Cut()) {
                     log_.AppendOutputLine(CutLineText(line), returned);
                     return;
                   }
                   log_.AppendOutputLine(std::string(line.text), returned);
                   // The source named from the project's folder: the
                   // message, after it, stays in view.
                   if (auto traced = locator_->Trace(line.text))
                     log_.AppendError(
                         traced->text.substr(ProjectFiles(project_).ProjectDir().size()),
                         traced->source_line);
                 });
  process_ = PlannedProcess(plan, this);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  connect(process_, &QProcess::readyReadStandardOutput, this, [this] {
    QByteArray bytes = process_->readAllStandardOutput();
    relay_->Take(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  });
  connect(process_, &QProcess::finished, this, &WindowBuild::ToolFinished);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) ToolFailedToStart();
  });
  process_->start();
}

void WindowBuild::ToolFinished(int exit_code, QProcess::ExitStatus exit_status) {
  QByteArray rest = process_->readAllStandardOutput();
  relay_->Take(std::string_view(rest.constData(), static_cast<size_t>(rest.size())));
  relay_->Finish();
  int status = exit_status == QProcess::CrashExit ? 128 + exit_code : exit_code;
  if (status == 0 && output_) {
    if (std::optional<std::string> stale = StaleOutputMessage(*output_, output_before_)) {
      log_.Append(*stale);
      status = 1;
    }
  }
  EndTool(status);
}

void WindowBuild::ToolFailedToStart() {
  log_.Append(CannotStartText(request_.file, TextBytes(process_->errorString())));
  EndTool(1);
}

void WindowBuild::EndTool(int status) {
  grace_kill_->Disarm();
  // Not deleted here: this runs in one of the process's own signals.
  process_->disconnect(this);
  process_->deleteLater();
  process_ = nullptr;
  std::function<void(int)> ended = std::move(tool_ended_);
  ended(status);
}

void WindowBuild::ShowFailure(const Failure& failure) { boxes_.ShowError(ShownFailure(failure)); }

void WindowBuild::StepStarted(const BuildStep& step, std::size_t number) {
  if (chain_step_alone_) {
    status_(std::string(step.title) + ": running");
    return;
  }
  status_("Building: " + LowerCase(step.title) + " (" + std::to_string(number) + " of " +
          std::to_string(kBuildStepCount) + ")");
}

void WindowBuild::StepEnded(const BuildStep& step, int status, bool skipped) {
  // A run of this process on its own button leaves the log as the run
  // wrote it; the status line says how it ended.
  if (chain_step_alone_ && !RunsTool(step)) return;
  std::string title = step.title;
  if (skipped) {
    log_.Append(title + ": skipped, there is no " + ProjectFiles(project_).Path(ext::kLinkBatch));
  } else if (status == 0) {
    // The size report's summary line is the build's last line.
    if (step.kind != BuildStep::kProgramSize) log_.Append(title + ": done");
  } else if (!RunsTool(step)) {
    log_.Append(title + ": failed");
  } else if (not_started_) {
    log_.Append(title + ": not started");
  } else if (status > 128) {
    log_.Append(title + ": ended by signal " + std::to_string(status - 128));
  } else {
    log_.Append(title + ": failed with exit status " + std::to_string(status));
  }
}

void WindowBuild::BuildEnded(const BuildOutcome& outcome) {
  if (const BuildStep* alone = std::exchange(chain_step_alone_, nullptr)) {
    std::string title = alone->title;
    if (outcome.stopped) log_.Append(title + ": stopped");
    status_(not_started_.value_or(title + (outcome.stopped       ? ": stopped"
                                           : outcome.status == 0 ? ": done"
                                                                 : ": failed")));
  } else if (outcome.stopped) {
    std::string during =
        outcome.step ? std::string(" during ") + LowerCase(outcome.step->title) : "";
    log_.Append("Build stopped" + during);
    status_("Build stopped" + during);
  } else if (outcome.status != 0) {
    status_("Build failed at " + LowerCase(outcome.step->title));
  } else {
    status_("Build done");
  }
  if (ended_) ended_(outcome);
}

}  // namespace merrow
