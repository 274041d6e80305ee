#include "ui/WindowSimulation.h"

#include "common/Failure.h"
#include "simulator/SimulationText.h"
#include "tools/ToolStart.h"
#include "ui/ProcessGroup.h"
#include "ui/SimulatorWindow.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

/// The most serial bytes shown in one go before the window's other work.
constexpr size_t kSerialShownAtOnce = 64 * 1024;

std::string_view Bytes(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

}  // namespace

WindowSimulation::WindowSimulation(SimulatorWindow& window, QObject* parent)
    : QObject(parent), window_(window), grace_kill_(new GraceKill(this)) {}

WindowSimulation::~WindowSimulation() {
  if (!process_) return;
  process_->disconnect(this);
  GraceKill::KillNow(process_);
  process_->waitForFinished(1000);
}

void WindowSimulation::Start(SimulatorRun run, const std::string& simulator,
                             PassesCounted counted) {
  if (process_) return;
  counted_ = std::move(counted);
  Begin(std::move(run), simulator, nullptr, {}, false);
}

void WindowSimulation::StartDebugging(SimulatorRun run, const std::string& simulator,
                                      LineTable table,
                                      const std::function<void(Debugger&)>& prepare,
                                      bool stop_on_entry) {
  if (process_) return;
  counted_ = {};
  // The stop is drawn once the commands that keep s51 awake have gone.
  auto debugger = std::make_unique<Debugger>(std::move(table), [this](Debugger::StopReason reason) {
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
          if (stopped_ && Debugging() && debugger_->Stopped()) stopped_(reason);
        },
        Qt::QueuedConnection);
  });
  Begin(std::move(run), simulator, std::move(debugger), prepare, stop_on_entry);
}

void WindowSimulation::Begin(SimulatorRun run, const std::string& simulator,
                             std::unique_ptr<Debugger> debugger,
                             const std::function<void(Debugger&)>& prepare, bool stop_on_entry) {
  if (process_) return;
  auto folder = std::make_unique<PrivateFolder>(simulator_files::kFolderPrefix);
  if (!folder->Made()) throw Failure(folder->Problem());
  auto serial = std::make_unique<SerialLink>(*this, *folder, [this] { ReadSerial(); });
  std::optional<std::string> terminal = serial->Terminal();
  // A debugged run's steps need a terminal that s51 opens by name.
  if (debugger && !terminal) throw Failure(kNoDebuggingOnWindows);
  std::unique_ptr<StepPolicy> policy = debugger ? debugger->MakeStepPolicy(terminal)
                                                : std::make_unique<WatchedSteps>(serial->Watched());
  SimulatorSession session(std::move(run), std::move(policy));  // reads the program
  if (std::optional<std::string> problem = WriteSessionFiles(session, *folder))
    throw Failure(*problem);
  auto console = std::make_unique<SimulatorConsole>(*this, [this] { ReadConsole(); });
  LaunchRequest request = session.Request(simulator, folder->Path());
  std::vector<std::string> console_arguments = console->Arguments();
  request.file_arguments.insert(request.file_arguments.end(), console_arguments.begin(),
                                console_arguments.end());
  ToolStart start = DecideToolStart(request);
  if (std::optional<std::string> problem = ForegroundStartProblem(start, request))
    throw Failure(*problem);

  session_.reset();
  debugger_ = std::move(debugger);
  session_.emplace(std::move(session));
  if (debugger_) {
    debugger_->Attach(*session_);
    if (prepare) prepare(*debugger_);
  }
  folder_ = std::move(folder);
  serial_ = std::move(serial);
  console_ = std::move(console);
  errors_.clear();
  outside_ = {0xFF, 0xFF, 0xFF, 0xFF};
  stopping_ = false;

  process_ = PlannedProcess(start.plan, this);
  console_->Attach(*process_);
  serial_->GiveTo(*process_);
  connect(process_, &QProcess::readyReadStandardError, this,
          [this] { errors_ += process_->readAllStandardError(); });
  connect(process_, &QProcess::finished, this, &WindowSimulation::Finished);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) FailedToStart();
  });
  window_.RunStarted();
  elapsed_.start();
  if (running_changed_) running_changed_(true);
  process_->start();
  if (!process_) return;  // it could not start, and the run has ended
  std::string first = session_->FirstCommands();
  if (debugger_) {
    first += debugger_->Start(stop_on_entry);
    first += session_->KeepAwake();
  }
  Write(first);
}

void WindowSimulation::Write(const std::string& commands) {
  if (!commands.empty()) console_->Write(commands);
}

void WindowSimulation::Control(const std::function<std::string(Debugger&)>& control) {
  if (!process_ || !debugger_ || stopping_ || session_->Finished()) return;
  std::string commands = control(*debugger_);
  // A control after a while stopped finds s51 napping: the next ones not.
  if (!commands.empty()) commands += session_->KeepAwake();
  Write(commands);
}

void WindowSimulation::ReadConsole() {
  std::string printed = console_->Read();
  Write(session_->TakeConsole(printed));
  ShowProgress();
  if (!process_ || !session_->Finished()) return;
  if (session_->Answered() && console_->OutlivesTheRun()) {
    GraceKill::KillNow(process_);
  } else if (stopping_ && !printed.empty()) {
    // Still answering: the steps given before the stop run first, which
    // on a busy machine may take longer than the grace period.
    grace_kill_->Arm(process_);
  }
}

void WindowSimulation::ShowProgress() {
  const std::optional<SimulatorReport>& step = session_->LastStep();
  if (!step || !step->seconds || !step->clocks) return;
  double host = static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
  window_.ShowProgress(*step->seconds, *step->clocks, host > 0 ? *step->seconds / host : 0);
  window_.ShowLevels(step->ports);
}

void WindowSimulation::ReadSerial() {
  // What has come, in one piece for the terminal: a flood is shown a
  // screenful at a time, not a byte at a time.
  std::string bytes;
  for (std::string more; bytes.size() < kSerialShownAtOnce && !(more = serial_->Read()).empty();)
    bytes += more;
  // Once the simulator has been told to end, what comes may end in its
  // farewell to the terminal: held back until it has gone.
  if (session_->Finished() || stopping_) {
    held_serial_ += bytes;
  } else if (!bytes.empty()) {
    window_.ShowSerial(bytes);
  }
}

void WindowSimulation::Send(const std::string& bytes) {
  if (!serial_ || !process_) return;
  serial_->Send(bytes);
  session_->InputSent(bytes.size());
}

void WindowSimulation::TogglePin(int port, int bit) {
  if (!process_ || stopping_) return;
  outside_[port] ^= static_cast<std::uint8_t>(1u << bit);
  // A debugged run takes them at once, stopped or between two steps.
  if (debugger_)
    Write(debugger_->PullPins(port, outside_[port]));
  else
    session_->PullPins(port, outside_[port]);
  window_.ShowOutside(outside_);
}

void WindowSimulation::Stop() {
  if (!process_ || stopping_) return;
  stopping_ = true;
  Write(session_->Stop());
  console_->CloseWrite();
  grace_kill_->Arm(process_);
}

void WindowSimulation::Finished(int exit_code, QProcess::ExitStatus exit_status) {
  ReadConsole();
  errors_ += process_->readAllStandardError();
  int status = exit_status == QProcess::CrashExit ? EndedAtOnceStatus() : exit_code;
  EndRun(session_->Outcome(status, Bytes(errors_)));
}

void WindowSimulation::FailedToStart() {
  SimulationOutcome outcome;
  outcome.kind = SimulationOutcome::kFailed;
  outcome.problem = "the simulator could not start: " + TextBytes(process_->errorString());
  EndRun(outcome);
}

void WindowSimulation::EndRun(const SimulationOutcome& outcome) {
  grace_kill_->Disarm();
  // What the program sent last is shown before how the run ended.
  for (std::string rest; serial_ && !(rest = serial_->Read()).empty();) held_serial_ += rest;
  if (std::string_view(held_serial_).ends_with(kTerminalFarewell))
    held_serial_.resize(held_serial_.size() - kTerminalFarewell.size());
  window_.ShowSerial(held_serial_);
  held_serial_.clear();
  process_->disconnect(this);
  process_->deleteLater();  // this runs in one of its signals
  process_ = nullptr;
  console_.reset();
  serial_.reset();
  folder_.reset();
  if (counted_ && session_->PassCounts()) counted_(*session_->PassCounts());
  window_.RunEnded(OutcomeLines(outcome, session_->Run()));
  if (running_changed_) running_changed_(false);
}

}  // namespace merrow
