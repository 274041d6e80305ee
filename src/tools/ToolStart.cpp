/*
 * Sorts a launch into ready, refused, document or unable to start, with the message for each case
 * that is not ready. A tool button's launch passes its own check first and then takes the same
 * path as a bare request.
 */
#include "tools/ToolStart.h"

namespace merrow {

std::string CannotStartText(const std::string& file, const std::string& reason) {
  return "Unable to start " + file + ": " + reason;
}

ToolStart DecideToolStart(const LaunchRequest& request, const ProgramFinder& find_program) {
  ToolStart start;
  start.plan = PlanLaunch(request, find_program);
  // A problem is tested before a document, so it decides when both are set; with neither, the kind
  // stays kReady.
  if (start.plan.problem) {
    start.kind = ToolStart::kCannotStart;
    start.message = CannotStartText(request.file, *start.plan.problem);
  } else if (start.plan.document) {
    start.kind = ToolStart::kNotAProgram;
    start.message = NotAProgramMessage(request.file);
  }
  return start;
}

std::optional<std::string> ForegroundStartProblem(const ToolStart& start,
                                                  const LaunchRequest& request) {
  if (start.kind == ToolStart::kReady) return std::nullopt;
  // A document gets the "Unable to start" wording here in place of the stored message.
  if (start.kind == ToolStart::kNotAProgram)
    return CannotStartText(request.file, "not an executable program");
  return start.message;
}

ToolStart DecideToolStart(const ToolLaunch& launch, const ProgramFinder& find_program) {
  // PlanLaunch is not reached for a refused launch, so the plan stays empty.
  if (launch.Refused()) return {ToolStart::kRefused, {}, *launch.message};
  return DecideToolStart(launch.request, find_program);
}

}  // namespace merrow
