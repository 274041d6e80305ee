#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/SimulatorSession.h"
#include "tools/ForegroundRun.h"

namespace merrow {

/// How a simulation in the foreground went.
struct ForegroundSimulation {
  SimulationOutcome outcome;
  /// SIGINT, SIGTERM or SIGHUP when this process got one meanwhile: the
  /// simulator was ended, and the caller is to end as that signal bids. 0
  /// when none came.
  int ending_signal = 0;
  /// True when the run ended because `serial` could not pass the output on.
  bool serial_unwritten = false;
};

/// Takes the serial output as the program sends it; false when it could
/// not be passed on (the run then ends).
using SerialSink = std::function<bool(std::string_view bytes)>;

/// Another input a foreground run waits on beside the simulator's: a
/// debugger client's messages on standard input, say.
struct ForegroundInput {
  /// The descriptor to read from.
  int fd = -1;
  /// Takes what came in, nothing once the input has ended; gives the
  /// commands to write to the simulator's console next.
  std::function<std::string(std::optional<std::string_view> bytes)> take;
};

/// Carries out `session` with the simulator at `simulator` (a path) and
/// waits for it: in a private temporary folder that holds its files and
/// is removed at the end, also when a signal ends the run; its console on
/// pipes of its own, its serial output passed to `serial` as it comes.
/// `announce` is called with the plan right before the start. With a
/// `timeout` (host time), a simulator still running then is ended, and the
/// run fails saying so. SIGINT, SIGTERM and SIGHUP end the simulator and
/// the run. With an `input`, what comes in on it goes to its `take` as it
/// comes, and the commands it gives to the simulator.
ForegroundSimulation SimulateInForeground(
    SimulatorSession& session, const std::string& simulator, const AnnounceRun& announce,
    const SerialSink& serial, std::optional<std::chrono::milliseconds> timeout = std::nullopt,
    const ForegroundInput* input = nullptr);

// What both halves (ForegroundSimulationPosix.cpp, ForegroundSimulationWin32.cpp)
// share.

/// Why a run in the foreground ended the simulator: the session had
/// finished, or it had not and a signal (Ctrl-C on Windows), the timeout or
/// the serial output's failure ended it. kNone: it ended by itself.
enum class SimulatorEnding { kNone, kFinished, kSignal, kTimeout, kOutput };

/// How the simulator ended, as the loop that ran it saw it.
struct SimulatorEnd {
  SimulatorEnding ending = SimulatorEnding::kNone;
  /// Its exit status.
  int status = 0;
  /// What it wrote on its standard error (KeepSimulatorErrors).
  std::string errors;
  /// For kSignal: the signal, and its name ("Interrupt").
  int signal = 0;
  std::string signal_name;
  /// The signal that ended the simulator itself, and its name ("Killed");
  /// 0 when it exited.
  int ended_by = 0;
  std::string ended_by_name;
  /// For kOutput: errno of the serial output's failure.
  int output_error = 0;
};

/// Adds `bytes` of the simulator's standard error to `errors`, keeping the
/// last part when it says a lot.
void KeepSimulatorErrors(std::string& errors, std::string_view bytes);

/// A run that failed for `problem`.
ForegroundSimulation FailedSimulation(std::string problem);

/// How the simulator of a session is to start: what was asked for, and
/// the plan to run, or why it cannot run.
struct SimulatorStart {
  LaunchRequest request;
  LaunchPlan plan;
  /// The foreground's reason not to start it; nothing when `plan` is ready.
  std::optional<std::string> problem;
};

/// Decides how `session` starts the simulator at `simulator` (a path) in
/// the run's `folder`, and, when it can start, calls `announce` with the
/// plan.
SimulatorStart PlanSimulatorStart(const SimulatorSession& session, const std::string& simulator,
                                  const std::string& folder, const AnnounceRun& announce);

/// How the run of `session` with the simulator at `file` went, once the
/// simulator has ended as `end` says.
ForegroundSimulation EndedSimulation(const SimulatorSession& session, const SimulatorEnd& end,
                                     const std::string& file,
                                     std::optional<std::chrono::milliseconds> timeout);

}  // namespace merrow
