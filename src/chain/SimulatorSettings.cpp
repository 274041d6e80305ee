/*
 * Turns the stored limit text into a time with ParseSimulatedTime; an unset limit gives nothing,
 * while unreadable text throws, so a mistyped limit never passes for no limit.
 */
#include "chain/SimulatorSettings.h"

#include <optional>
#include <string>

#include "common/Failure.h"
#include "simulator/SimulatorUnits.h"

namespace merrow {

std::optional<std::chrono::nanoseconds> StoredTimeLimit(const Settings& settings) {
  std::string text = settings.Read(keys::kSimulatorLimit);
  if (text.empty()) return std::nullopt;
  if (std::optional<std::chrono::nanoseconds> limit = ParseSimulatedTime(text)) return *limit;
  throw Failure("The time limit Limit=" + text + " in " + settings.FilePath() + " is not " +
                kSimulatedTimeForms);
}

}  // namespace merrow
