#include "simulator/SimulatorUnits.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/TextRules.h"

namespace merrow {
namespace {

/// A unit and how many of the result's units one of it holds.
struct Unit {
  std::string_view name;
  std::uint64_t scale;
};

constexpr Unit kTimeUnits[] = {{"s", 1'000'000'000}, {"ms", 1'000'000}, {"us", 1'000}, {"ns", 1}};
constexpr Unit kFrequencyUnits[] = {{"", 1}, {"Hz", 1}, {"kHz", 1'000}, {"MHz", 1'000'000}};

/// Whether `a` and `b` are the same but for the case of a-z.
bool SameButCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithUpperCased(a, UpperCase(b));
}

/// "DIGITS[.DIGITS]" right before one of `units`, in any case, as a whole
/// number of the units' base unit; blanks around it are passed over.
/// Nothing when it is not one, or is 0 or above `most`.
template <size_t N>
std::optional<std::uint64_t> ParseQuantity(std::string_view given, const Unit (&units)[N],
                                           std::uint64_t most) {
  std::string_view text = Trim(given);
  size_t end = 0;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
  std::string_view number = text.substr(0, end);
  std::string_view unit_name = text.substr(end);
  const Unit* unit = nullptr;
  for (const Unit& candidate : units)
    if (SameButCase(candidate.name, unit_name)) unit = &candidate;
  if (!unit) return std::nullopt;
  // The digits as one whole number, and how many of them follow the point.
  std::uint64_t digits = 0;
  int decimals = -1;
  int digit_count = 0;
  for (char c : number) {
    if (c == '.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
      continue;
    }
    if (++digit_count > 18) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (digit_count == 0 || decimals == 0) return std::nullopt;  // "", ".", "5."
  std::uint64_t divisor = 1;
  for (int i = 0; i < decimals; ++i) divisor *= 10;
  std::uint64_t value = 0;
  if (unit->scale >= divisor) {
    std::uint64_t factor = unit->scale / divisor;
    if (unit->scale % divisor != 0 || digits > most / factor) return std::nullopt;
    value = digits * factor;
  } else {
    std::uint64_t step = divisor / unit->scale;
    if (digits % step != 0) return std::nullopt;  // finer than the base unit
    value = digits / step;
  }
  if (value == 0 || value > most) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::chrono::nanoseconds> ParseSimulatedTime(std::string_view text) {
  constexpr std::uint64_t kMost = 1'000'000ULL * 1'000'000'000ULL;  // a million seconds
  auto nanoseconds = ParseQuantity(text, kTimeUnits, kMost);
  if (!nanoseconds) return std::nullopt;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(*nanoseconds));
}

std::optional<std::uint64_t> ParseClockFrequency(std::string_view text) {
  return ParseQuantity(text, kFrequencyUnits, 1'000'000'000);
}

std::string LimitText(std::chrono::nanoseconds time) {
  auto count = static_cast<std::uint64_t>(time.count());
  std::string text = Decimal(count / 1'000'000'000);
  std::string fraction = Decimal(count % 1'000'000'000 + 1'000'000'000).substr(1);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) text += "." + fraction;
  return text + " s";
}

std::string SimulatedSecondsText(double seconds) {
  int decimals = 3;
  // Two digits that are not 0, up to nanoseconds.
  while (decimals < 9 && seconds > 0 && seconds < std::pow(10.0, 1 - decimals)) ++decimals;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f s", decimals, seconds);
  return text;
}

}  // namespace merrow
