/*
 * Holds the steps around the loop that runs the simulator. Before the start, PlanSimulatorStart
 * turns the session into a request and either a plan or a problem. While it runs,
 * KeepSimulatorErrors gathers its standard error, and once it has ended, EndedSimulation turns the
 * recorded SimulatorEnd into the result.
 */
#include "simulator/ForegroundSimulation.h"

#include <cerrno>
#include <cstring>

#include "tools/ToolStart.h"

namespace merrow {

void KeepSimulatorErrors(std::string& errors, std::string_view bytes) {
  constexpr size_t kKept = 64 * 1024;
  errors.append(bytes);
  // Cuts from the front, so the newest 64 KiB stay; the cut goes by bytes and may fall within a
  // line.
  if (errors.size() > kKept) errors.erase(0, errors.size() - kKept);
}

ForegroundSimulation FailedSimulation(std::string problem) {
  ForegroundSimulation simulation;
  simulation.outcome.kind = SimulationOutcome::kFailed;
  simulation.outcome.problem = std::move(problem);
  return simulation;
}

SimulatorStart PlanSimulatorStart(const SimulatorSession& session, const std::string& simulator,
                                  const std::string& folder, const AnnounceRun& announce) {
  SimulatorStart start;
  start.request = session.Request(simulator, folder);
  ToolStart decided = DecideToolStart(start.request);
  start.problem = ForegroundStartProblem(decided, start.request);
  // Returns before the announcement, so a run that cannot start is not announced and its plan
  // stays empty.
  if (start.problem) return start;
  start.plan = std::move(decided.plan);
  if (announce) announce(start.plan);
  return start;
}

namespace {

/// "the simulator was ended by signal 2 (Interrupt)".
std::string SignalEndText(int signal, const std::string& name) {
  return "the simulator was ended by signal " + std::to_string(signal) + " (" + name + ")";
}

}  // namespace

ForegroundSimulation EndedSimulation(const SimulatorSession& session, const SimulatorEnd& end,
                                     const std::string& file,
                                     std::optional<std::chrono::milliseconds> timeout) {
  ForegroundSimulation result;
  switch (end.ending) {
    case SimulatorEnding::kNone:
      // A signal from elsewhere ended it: named, rather than shown as an
      // exit status.
      if (end.ended_by != 0 && !session.Finished()) {
        result = FailedSimulation(SignalEndText(end.ended_by, end.ended_by_name));
        break;
      }
      // Also reached when a signal ended the simulator after the session had finished: the
      // session's outcome then counts, not the signal.
      [[fallthrough]];
    case SimulatorEnding::kFinished:
      result.outcome = session.Outcome(end.status, end.errors);
      break;
    case SimulatorEnding::kSignal:
      result = FailedSimulation(SignalEndText(end.signal, end.signal_name));
      result.ending_signal = end.signal;
      break;
    case SimulatorEnding::kTimeout:
      result = FailedSimulation(TimedOutText(file, timeout.value_or(std::chrono::milliseconds(0))));
      break;
    case SimulatorEnding::kOutput:
      // An error number of 0 means the sink failed without setting one; EIO takes its place, since
      // the text for 0 would not name an error.
      result = FailedSimulation(std::string("the serial output could not be written: ") +
                                std::strerror(end.output_error != 0 ? end.output_error : EIO));
      result.serial_unwritten = true;
      break;
  }
  return result;
}

}  // namespace merrow
