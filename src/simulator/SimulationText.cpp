/*
 * Turns a run's outcome into lines of text: a failed run gives its problem alone, any other how it
 * ended and then the value of each port.
 */
#include "simulator/SimulationText.h"

#include "common/TextRules.h"
#include "memory/MapText.h"
#include "simulator/SimulatorUnits.h"

namespace merrow {

std::vector<std::string> OutcomeLines(const SimulationOutcome& outcome, const SimulatorRun& run) {
  std::string after = " after " + SimulatedSecondsText(outcome.seconds) + ", " +
                      GroupedDecimal(outcome.clocks) + " clock cycles";
  std::string ended;
  switch (outcome.kind) {
    case SimulationOutcome::kProgramEnded:
      ended = "the program ended at " + Hex4(outcome.pc) + " (a jump to itself)" + after;
      break;
    case SimulationOutcome::kTimeLimit:
      // `after` is left out here: this line names the limit the run was given, not the time and
      // clock cycles it had reached.
      ended = "stopped at the time limit of " + LimitText(run.limit) + ", at " + Hex4(outcome.pc);
      break;
    case SimulationOutcome::kStopped:
      ended = "stopped at " + Hex4(outcome.pc) + after;
      break;
    case SimulationOutcome::kFailed:
      return {outcome.problem};
  }
  std::string ports = "ports";
  for (size_t port = 0; port < outcome.ports.size(); ++port)
    ports += " P" + Decimal(port) + "=" + Hex2(outcome.ports[port]);
  return {ended, ports};
}

}  // namespace merrow
