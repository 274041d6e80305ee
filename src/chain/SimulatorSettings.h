#pragma once

#include <chrono>

#include "settings/Settings.h"

namespace merrow {

/// The simulated time a run lasts unless told otherwise, as the settings
/// give it ([simulator] Limit, a time such as "10s"). Raises a failure that
/// names the value and the settings file when it is no time.
std::chrono::nanoseconds StoredTimeLimit(const Settings& settings);

/// The limit of a run that goes on until it is stopped: more simulated
/// time than anyone waits for, and still a number of clock cycles that
/// fits.
inline constexpr std::chrono::nanoseconds kNoTimeLimit = std::chrono::hours(24 * 365 * 10);

}  // namespace merrow
