#include "preprocess/StringDeclaration.h"

#include <algorithm>
#include <string>

#include "common/Failure.h"
#include "common/TextRules.h"
#include "preprocess/QuotedText.h"

namespace merrow {
namespace {

constexpr std::string_view kStartAt = "START AT $";
/// The "$" and the four digits that a start address is read from.
constexpr size_t kAddressWidth = 5;

/// Converts "$" followed by one or more hex digits; nothing otherwise.
std::optional<std::uint64_t> DollarHex(std::string_view text) {
  if (text.size() < 2 || text[0] != '$') return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text.substr(1)) {
    int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

/// The quoted text of a declaration line, between its first quote and the
/// one that closes it, when nothing but ";" and what follows it comes after.
std::optional<std::string_view> QuotedText(std::string_view line) {
  size_t quote = line.find(kQuote);
  if (quote == std::string_view::npos) return std::nullopt;
  size_t close = ClosingQuote(line, quote);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view after = Trim(line.substr(close + 1));
  if (!after.empty() && after[0] != ';') return std::nullopt;
  return line.substr(quote + 1, close - quote - 1);
}

}  // namespace

StringDeclaration ParseStringDeclaration(std::string_view line) {
  StringDeclaration declaration;
  size_t assign = line.find(":=");
  if (assign != std::string_view::npos) declaration.name = Trim(line.substr(0, assign));
  if (std::optional<std::string_view> text = QuotedText(line)) {
    declaration.text = *text;
    declaration.valid = true;
    return declaration;
  }
  // Not a declaration that can be read: the text is cut as it always was,
  // so that the addresses of the strings after it stay where they were.
  size_t quote = line.find(kQuote);
  size_t begin = quote == std::string_view::npos ? 0 : quote + 1;
  size_t end = line.size() >= 2 ? line.size() - 2 : 0;
  if (begin < end) declaration.text = line.substr(begin, end - begin);
  return declaration;
}

std::optional<std::uint64_t> FindStartAddress(std::string_view line, std::uint32_t source_line) {
  size_t found = UpperCase(line).find(kStartAt);
  if (found == std::string::npos) return std::nullopt;
  size_t dollar = found + kStartAt.size() - 1;
  std::string_view address = line.substr(dollar, kAddressWidth);
  std::optional<std::uint64_t> value = DollarHex(address);
  if (!value)
    throw Failure("'" + std::string(address) + "' is not a valid integer value")
        .AtSourceLine(source_line);
  size_t digits_end = dollar + address.size();
  while (digits_end < line.size() && HexDigitValue(line[digits_end]) >= 0) ++digits_end;
  if (digits_end > dollar + address.size())
    throw Failure("'" + std::string(line.substr(dollar, digits_end - dollar)) +
                  "' is not a valid start address")
        .AtSourceLine(source_line);
  return value;
}

}  // namespace merrow
