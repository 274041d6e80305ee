/*
 * Text helpers that compare, search, trim and format without regard to locale settings of their
 * own. The case-blind searches fold only the text, so the part looked for must already be in upper
 * case. FindUpperCased finds candidates by first letter and leaves the full comparison to
 * StartsWithUpperCased.
 */
#include "common/TextRules.h"

namespace merrow {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCased(c);
  return upper;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerCased(c);
  return lower;
}

bool StartsWithUpperCased(std::string_view text, std::string_view upper_part) {
  if (text.size() < upper_part.size()) return false;
  for (size_t i = 0; i < upper_part.size(); ++i)
    if (UpperCased(text[i]) != upper_part[i]) return false;
  return true;
}

size_t FindUpperCased(std::string_view text, std::string_view upper_part, size_t from) {
  // An empty part is found at `from` itself; returning here also keeps upper_part[0] below valid.
  if (upper_part.empty()) return from <= text.size() ? from : std::string_view::npos;
  // Only where the first letter stands, in either case, can the part begin.
  const char first = upper_part[0];
  const char first_lower = LowerCased(first);
  // Stops where the part no longer fits; a `from` past the end gives npos. "AB" in "xAb" from 0 is
  // found at 1.
  for (size_t at = from; at + upper_part.size() <= text.size(); ++at) {
    if (text[at] != first && text[at] != first_lower) continue;
    if (StartsWithUpperCased(text.substr(at), upper_part)) return at;
  }
  return std::string_view::npos;
}

bool IsIdentifierCharacter(char c) {
  c = UpperCased(c);
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view Trim(std::string_view text) {
  text = TrimStart(text);
  size_t end = text.size();
  while (end > 0 && IsBlankCode(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string_view TrimStart(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsBlankCode(text[begin])) ++begin;
  return text.substr(begin);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Hex(std::uint64_t value, int min_digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  // Runs at least once, so that zero gives "0". Digits come lowest first, each put in front: 0x1A
  // gives "A", then "1A".
  do {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  // Pads only: with min_digits 4, "1A" becomes "001A", while a longer number is never cut.
  if (static_cast<int>(digits.size()) < min_digits)
    digits.insert(0, static_cast<size_t>(min_digits) - digits.size(), '0');
  return digits;
}

std::string Decimal(std::uint64_t value) { return std::to_string(value); }

}  // namespace merrow
