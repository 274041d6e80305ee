#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace merrow {

/// One declaration line of the string section, as in "Hello := 'Hello';".
struct StringDeclaration {
  /// The part before the first ":=", trimmed; empty without ":=".
  std::string_view name;
  /// The characters after the first quote up to the line's last two (the
  /// closing "';"), exactly as written; from the line's start without a quote.
  std::string_view text;
};

/// Splits a trimmed declaration line into its name and text.
StringDeclaration ParseStringDeclaration(std::string_view line);

/// How many bytes the assembler lays down for `text` in a quoted DB string:
/// a doubled quote stands for one quote character (pairs taken left to right,
/// so an odd run leaves one quote over that counts on its own).
std::uint64_t AssembledLength(std::string_view text);

/// The start address of the string section's start-address line: the "$"
/// after the first "START AT $" of the upper-cased line and up to four hex
/// digits. Nothing when the line holds no "START AT $". Raises
/// "'%s' is not a valid integer value" when those five characters are not a
/// number, and "'%s' is not a valid start address" when the address has more
/// than four digits.
std::optional<std::uint64_t> FindStartAddress(std::string_view line);

}  // namespace merrow
