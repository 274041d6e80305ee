#pragma once

#include <string>
#include <vector>

#include "simulator/SimulatorRun.h"
#include "simulator/SimulatorSession.h"

namespace merrow {

/// The lines that say how a run of `run` went, as both front ends end it:
/// how it ended ("the program ended at 0027 (a jump to itself) after
/// 0.019 s, 214,896 clock cycles", "stopped at the time limit of 10 s, at
/// 003B", "stopped at 003B after 1.250 s, 13,824,000 clock cycles", or the
/// problem of a failed run), then, unless it failed, the ports ("ports
/// P0=FF P1=5A P2=FF P3=FF").
std::vector<std::string> OutcomeLines(const SimulationOutcome& outcome, const SimulatorRun& run);

/// Why a debugged run does not start on Windows, in merrow-cli debug and in
/// the window alike.
inline constexpr const char* kNoDebuggingOnWindows =
    "merrow-cli debug does not run the simulator on Windows yet";

}  // namespace merrow
