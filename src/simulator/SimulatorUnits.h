#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// What ParseSimulatedTime takes, for the message that refuses a value.
inline constexpr const char* kSimulatedTimeForms =
    "a time such as 500ms, 2s, 1.5s or 100us, up to 1000000s";
/// What ParseClockFrequency takes, likewise.
inline constexpr const char* kClockFrequencyForms =
    "a frequency such as 11.0592MHz, 12MHz or 24000000, up to 1000MHz";

/// A simulated time: a decimal number right before its unit, "s", "ms",
/// "us" or "ns" in any case ("500ms", "1.5s"), blanks around it passed
/// over. Nothing for any other text, for 0, for
/// a time that is not a whole number of nanoseconds and for more than a
/// million seconds.
std::optional<std::chrono::nanoseconds> ParseSimulatedTime(std::string_view text);

/// A crystal frequency in hertz: a decimal number, bare (hertz) or right
/// before "Hz", "kHz" or "MHz" in any case ("11.0592MHz", "24000000"),
/// blanks around it passed over. Nothing for any
/// other text, for 0, for a frequency that is not a whole number of hertz
/// and for more than 1 GHz.
std::optional<std::uint64_t> ParseClockFrequency(std::string_view text);

/// A time limit as messages show it: seconds, as few decimals as it needs
/// ("10 s", "0.5 s", "0.0001 s").
std::string LimitText(std::chrono::nanoseconds time);

/// A simulated time as messages show it: seconds with three decimals, more
/// when that shows fewer than two digits that are not 0 ("0.019 s",
/// "0.0024 s", "12.500 s").
std::string SimulatedSecondsText(double seconds);

}  // namespace merrow
