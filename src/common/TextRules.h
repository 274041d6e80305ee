#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace merrow {

/// Upper-cases the letters a to z only; every other byte stays.
std::string UpperCase(std::string_view text);

/// Removes every character with code 0 to 32 from both ends.
std::string_view Trim(std::string_view text);

/// Hexadecimal with upper-case digits, at least `min_digits` of them.
std::string Hex(std::uint64_t value, int min_digits);
inline std::string Hex4(std::uint64_t value) { return Hex(value, 4); }
inline std::string Hex2(std::uint64_t value) { return Hex(value, 2); }

/// Plain decimal, without leading zeros.
std::string Decimal(std::uint64_t value);

/// True when `text`, upper-cased as UpperCase does, contains `upper_part`,
/// which is given in upper case; nothing is copied.
bool ContainsUpperCased(std::string_view text, std::string_view upper_part);

/// True when `text`, upper-cased as UpperCase does, begins with `upper_part`.
bool StartsWithUpperCased(std::string_view text, std::string_view upper_part);

/// True when `text` contains `part` (exact bytes).
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace merrow
