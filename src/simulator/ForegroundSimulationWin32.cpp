// The simulator on Windows: not run yet. Debian's s51 is a Linux program,
// so the dialogue with its console on pipes is built and tested for POSIX
// systems only; a Windows run says so instead of failing to link.

#include "simulator/ForegroundSimulation.h"

namespace merrow {

ForegroundSimulation SimulateInForeground(SimulatorSession&, const std::string& simulator,
                                          const AnnounceRun&, const SerialSink&,
                                          std::optional<std::chrono::milliseconds>) {
  ForegroundSimulation simulation;
  simulation.outcome.kind = SimulationOutcome::kFailed;
  simulation.outcome.problem =
      "Unable to start " + simulator + ": merrow-cli does not run the simulator on Windows yet";
  return simulation;
}

}  // namespace merrow
