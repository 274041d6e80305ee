#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace merrow {

/// When a wait for a program ends; none for a wait without a limit.
using Deadline = std::optional<std::chrono::steady_clock::time_point>;

/// The deadline `timeout` from now; none without a timeout.
inline Deadline DeadlineAfter(std::optional<std::chrono::milliseconds> timeout) {
  if (!timeout) return std::nullopt;
  return std::chrono::steady_clock::now() + *timeout;
}

/// The time left until `deadline`, never below 0; none when there is no
/// deadline.
inline std::optional<std::chrono::milliseconds> TimeLeft(Deadline deadline) {
  if (!deadline) return std::nullopt;
  auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace merrow
