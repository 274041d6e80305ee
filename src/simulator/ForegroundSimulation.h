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

/// Carries out `session` with the simulator at `simulator` (a path) and
/// waits for it: in a private temporary folder that holds its files and
/// is removed at the end, also when a signal ends the run; its console on
/// pipes of its own, its serial output passed to `serial` as it comes.
/// `announce` is called with the plan right before the start. With a
/// `timeout` (host time), a simulator still running then is ended, and the
/// run fails saying so. SIGINT, SIGTERM and SIGHUP end the simulator and
/// the run.
ForegroundSimulation SimulateInForeground(
    SimulatorSession& session, const std::string& simulator, const AnnounceRun& announce,
    const SerialSink& serial, std::optional<std::chrono::milliseconds> timeout = std::nullopt);

}  // namespace merrow
