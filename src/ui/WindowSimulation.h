#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/PrivateFolder.h"
#include "debugger/Debugger.h"
#include "simulator/SimulatorSession.h"
#include "ui/PlannedProcess.h"
#include "ui/SerialLink.h"
#include "ui/SimulatorConsole.h"

namespace merrow {

class SimulatorWindow;

/// A simulator run for the Simulator window: the run that merrow-cli
/// simulate makes (SimulatorSession), carried out without blocking the
/// window. Its files are in a private temporary folder, its console on a
/// SimulatorConsole (the pipes of a QProcess on POSIX systems), its serial
/// port on a SerialLink of this process (a pseudo-terminal on POSIX
/// systems) that the window's terminal shows and types to; nothing of it
/// outlives the run.
class WindowSimulation : public QObject {
 public:
  WindowSimulation(SimulatorWindow& window, QObject* parent);
  /// Ends a simulator still running.
  ~WindowSimulation() override;

  /// What a run that counted passes (SimulatorRun::counted_addresses)
  /// counted, told when it has ended.
  using PassesCounted = std::function<void(const std::map<std::uint16_t, std::uint64_t>& counts)>;

  /// Starts `run` with the simulator at `simulator`; raises a Failure
  /// when it cannot be set up (a program that is no Intel HEX file, no
  /// folder, no terminal). `counted` is told what the run counted.
  void Start(SimulatorRun run, const std::string& simulator, PassesCounted counted = {});
  /// Starts `run` as Start does, in a debugger over `table`: `prepare`
  /// gives it the breakpoints before the run begins, which stops at the
  /// reset when `stop_on_entry`, else at the first breakpoint.
  void StartDebugging(SimulatorRun run, const std::string& simulator, LineTable table,
                      const std::function<void(Debugger&)>& prepare, bool stop_on_entry);
  /// The debugger of the run, while a debugged run goes on; else nothing.
  Debugger* Debugging() { return process_ ? debugger_.get() : nullptr; }
  /// Carries out what `control` asks of the debugger (a step, Continue,
  /// breakpoints): the commands it gives go to the simulator.
  void Control(const std::function<std::string(Debugger&)>& control);
  /// Told of each stop of a debugged run.
  void OnStopped(std::function<void(Debugger::StopReason reason)> stopped) {
    stopped_ = std::move(stopped);
  }
  /// Ends the run: the simulator reports where it stands and goes; one that
  /// has printed nothing for the grace period is killed (GraceKill).
  void Stop();
  bool Running() const { return process_ != nullptr; }
  /// The process id of the simulator while it runs, else 0.
  qint64 SimulatorId() const { return process_ ? process_->processId() : 0; }

  /// Told when a run starts (true) and when it has ended (false).
  void OnRunningChanged(std::function<void(bool running)> changed) {
    running_changed_ = std::move(changed);
  }

  /// Sends `bytes` to the program's serial input.
  void Send(const std::string& bytes);
  /// Pulls pin `bit` of port `port` low from outside, or lets it go.
  void TogglePin(int port, int bit);

 private:
  /// Start and StartDebugging: a run without a debugger, or with one.
  void Begin(SimulatorRun run, const std::string& simulator, std::unique_ptr<Debugger> debugger,
             const std::function<void(Debugger&)>& prepare, bool stop_on_entry);
  void ReadConsole();
  void Write(const std::string& commands);
  void ReadSerial();
  void ShowProgress();
  void Finished(int exit_code, QProcess::ExitStatus exit_status);
  void FailedToStart();
  void EndRun(const SimulationOutcome& outcome);

  SimulatorWindow& window_;
  // The debugger outlives the session that reports to it.
  std::unique_ptr<Debugger> debugger_;
  std::optional<SimulatorSession> session_;
  std::unique_ptr<PrivateFolder> folder_;
  std::unique_ptr<SerialLink> serial_;
  std::unique_ptr<SimulatorConsole> console_;
  std::string held_serial_;  // what came after the simulator was told to end
  QProcess* process_ = nullptr;
  QByteArray errors_;
  std::array<std::uint8_t, 4> outside_{0xFF, 0xFF, 0xFF, 0xFF};
  QElapsedTimer elapsed_;
  GraceKill* grace_kill_;
  bool stopping_ = false;
  std::function<void(bool)> running_changed_;
  std::function<void(Debugger::StopReason)> stopped_;
  PassesCounted counted_;
};

}  // namespace merrow
