#include "debugger/AssemblerListing.h"

#include <optional>

#include "common/TextRules.h"

namespace merrow {
namespace {

/// Where a listing line's code bytes start: after the four digits of the
/// address and one blank.
constexpr size_t kBytesColumn = 5;

/// Where the symbol table begins; nothing after it is code.
constexpr std::string_view kSymbolTable = "SYMBOL TABLE:";

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The run of hexadecimal digits at `from`; empty when none stands there.
std::string_view HexRun(std::string_view line, size_t from) {
  size_t end = from;
  while (end < line.size() && IsHexDigit(line[end])) ++end;
  return line.substr(from, end - from);
}

/// The bytes a run of hexadecimal digits stands for; nothing for a run
/// that is empty or of odd length, which is no run of bytes.
std::optional<std::uint32_t> ByteCount(std::string_view digits) {
  if (digits.empty() || digits.size() % 2 != 0) return std::nullopt;
  return static_cast<std::uint32_t>(digits.size() / 2);
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

/// A line of bytes alone, continuing the code of the line before it.
std::optional<std::uint32_t> ContinuedBytes(std::string_view line) {
  if (line.size() <= kBytesColumn || !IsBlank(line.substr(0, kBytesColumn))) return std::nullopt;
  std::string_view digits = HexRun(line, kBytesColumn);
  if (!IsBlank(line.substr(kBytesColumn + digits.size()))) return std::nullopt;
  return ByteCount(digits);
}

/// A line with an address, code bytes and the source line's number.
std::optional<ListedCode> CodeLine(std::string_view line) {
  if (line.size() <= kBytesColumn || HexRun(line, 0).size() != 4 || line[4] != ' ')
    return std::nullopt;
  std::string_view digits = HexRun(line, kBytesColumn);
  std::optional<std::uint32_t> size = ByteCount(digits);
  if (!size) return std::nullopt;
  size_t at = kBytesColumn + digits.size();
  if (at >= line.size() || line[at] != ' ') return std::nullopt;
  while (at < line.size() && line[at] == ' ') ++at;
  std::uint64_t number = 0;
  size_t first = at;
  while (at < line.size() && IsDigit(line[at]) && number <= 0xFFFFFFFF)
    number = number * 10 + static_cast<std::uint64_t>(line[at++] - '0');
  if (at == first || number == 0 || number > 0xFFFFFFFF) return std::nullopt;
  unsigned address = 0;
  for (char c : line.substr(0, 4))
    address = address * 16 + static_cast<unsigned>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  return ListedCode{static_cast<std::uint16_t>(address), *size, static_cast<std::uint32_t>(number)};
}

}  // namespace

std::vector<ListedCode> ReadAssemblerListing(std::string_view listing) {
  std::vector<ListedCode> code;
  bool continues = false;  // whether a line of bytes alone adds to the last entry
  while (!listing.empty()) {
    size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(kSymbolTable)) break;
    if (std::optional<ListedCode> listed = CodeLine(line)) {
      code.push_back(*listed);
      continues = true;
    } else if (std::optional<std::uint32_t> more =
                   continues ? ContinuedBytes(line) : std::nullopt) {
      code.back().size += *more;
    } else {
      continues = false;
    }
  }
  return code;
}

}  // namespace merrow
