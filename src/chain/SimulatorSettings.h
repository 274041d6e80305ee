#pragma once

#include <chrono>
#include <optional>

#include "settings/Settings.h"

namespace merrow {

/// The simulated time the Simulator window's runs last, as the user set it
/// in the settings ([simulator] Limit, a time such as "10s"); nothing when
/// it is not set (empty or absent), and a run lasts until it is stopped.
/// Raises a failure that names the value and the settings file when it is
/// no time.
std::optional<std::chrono::nanoseconds> StoredTimeLimit(const Settings& settings);

/// The limit of a run that goes on until it is stopped: more simulated
/// time than anyone waits for, and still a number of clock cycles that
/// fits.
inline constexpr std::chrono::nanoseconds kNoTimeLimit = std::chrono::hours(24 * 365 * 10);

}  // namespace merrow
