#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace merrow {

/// One declaration line of the string section, as in "Hello := 'Hello';".
struct StringDeclaration {
  /// The part before the first ":=", trimmed; empty without ":=".
  std::string_view name;
  /// The quoted text, exactly as written (a doubled quote stays doubled).
  /// For a line that is not valid: the characters after the first quote up
  /// to the line's last two, from the line's start without a quote.
  std::string_view text;
  /// True when the line holds a quoted text that closes, followed by
  /// nothing, or by ";" and anything after it.
  bool valid = false;
};

/// Splits a trimmed declaration line into its name and text.
StringDeclaration ParseStringDeclaration(std::string_view line);

/// The start address of the string section's start-address line: the "$"
/// after the first "START AT $" of the upper-cased line and up to four hex
/// digits. Nothing when the line holds no "START AT $". Raises
/// "'%s' is not a valid integer value" when those five characters are not a
/// number, and "'%s' is not a valid start address" when the address has more
/// than four digits, either about `source_line`, the line's number.
std::optional<std::uint64_t> FindStartAddress(std::string_view line, std::uint32_t source_line = 0);

}  // namespace merrow
