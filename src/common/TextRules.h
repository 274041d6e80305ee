#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace merrow {

/// Upper-cases the letters a to z only; every other byte stays.
std::string UpperCase(std::string_view text);

/// Lower-cases the letters A to Z only; every other byte stays.
std::string LowerCase(std::string_view text);

/// True for a character with code 0 to 32: what Trim removes.
inline bool IsBlankCode(char c) { return static_cast<unsigned char>(c) <= 32; }

/// Removes every character with code 0 to 32 from both ends.
std::string_view Trim(std::string_view text);

/// Removes every character with code 0 to 32 from the start.
std::string_view TrimStart(std::string_view text);

/// The quotation mark of a Pascal string or character; two of them inside
/// one stand for one.
inline constexpr char kQuote = '\'';

/// The value of a hexadecimal digit in either case; -1 for any other byte.
int HexDigitValue(char c);

/// Hexadecimal with upper-case digits, at least `min_digits` of them.
std::string Hex(std::uint64_t value, int min_digits);
inline std::string Hex4(std::uint64_t value) { return Hex(value, 4); }
inline std::string Hex2(std::uint64_t value) { return Hex(value, 2); }

/// Plain decimal, without leading zeros.
std::string Decimal(std::uint64_t value);

/// Where `text`, upper-cased as UpperCase does, first contains `upper_part`
/// (given in upper case) from `from` on; npos when it does not. Nothing is
/// copied.
size_t FindUpperCased(std::string_view text, std::string_view upper_part, size_t from = 0);

/// True when `text`, upper-cased as UpperCase does, contains `upper_part`.
inline bool ContainsUpperCased(std::string_view text, std::string_view upper_part) {
  return FindUpperCased(text, upper_part) != std::string_view::npos;
}

/// True for the characters of a Pascal identifier: letters a-z in either
/// case, digits and "_".
bool IsIdentifierCharacter(char c);

/// A byte upper-cased as UpperCase does.
inline char UpperCased(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// A byte lower-cased as LowerCase does.
inline char LowerCased(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True when `text`, upper-cased as UpperCase does, begins with `upper_part`.
bool StartsWithUpperCased(std::string_view text, std::string_view upper_part);

/// True when `text` contains `part` (exact bytes).
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace merrow
