#include "project/GeneratedLineReference.h"

#include <vector>

#include "common/TextRules.h"

namespace merrow {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Reads the whole run of decimal digits at `at`, moving `at` past it;
/// nothing when no digit stands there or the number is 0 or too large for
/// a line.
std::optional<std::uint32_t> Number(std::string_view text, size_t& at) {
  size_t begin = at;
  std::uint64_t value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at)
    if (value <= UINT32_MAX) value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
  if (at == begin || value == 0 || value > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

/// True when `text` holds `part` at `at`, without regard to case; moves
/// `at` past it when it does.
bool Skip(std::string_view text, size_t& at, std::string_view part) {
  if (!StartsWithUpperCased(text.substr(at), UpperCase(part))) return false;
  at += part.size();
  return true;
}

/// The line after a file name that ends at `at`: "(LINE)", "(LINE,COL)",
/// ":LINE:", ":LINE:COL:" or ", line N)".
std::optional<std::uint32_t> LineAfterName(std::string_view text, size_t at) {
  if (Skip(text, at, "(")) {
    std::optional<std::uint32_t> line = Number(text, at);
    if (line && (Skip(text, at, ")") || Skip(text, at, ","))) return line;
  } else if (Skip(text, at, ":")) {
    std::optional<std::uint32_t> line = Number(text, at);
    if (line && Skip(text, at, ":")) return line;
  } else if (Skip(text, at, ", line ")) {
    std::optional<std::uint32_t> line = Number(text, at);
    if (line && Skip(text, at, ")")) return line;
  }
  return std::nullopt;
}

/// The line before a file name that begins at `at` and ends at `end`:
/// "at LINE in NAME", or "at LINE in "NAME"" for a name in quotes.
std::optional<std::uint32_t> LineBeforeName(std::string_view text, size_t at, size_t end) {
  if (at > 0 && text[at - 1] == '"') {
    if (end >= text.size() || text[end] != '"') return std::nullopt;
    --at;
  }
  constexpr std::string_view kIn = " in ";
  if (at < kIn.size() || !StartsWithUpperCased(text.substr(at - kIn.size()), " IN ")) return {};
  size_t digits_end = at - kIn.size();
  size_t digits = digits_end;
  while (digits > 0 && IsDigit(text[digits - 1])) --digits;
  constexpr std::string_view kAt = "at ";
  if (digits < kAt.size() || !StartsWithUpperCased(text.substr(digits - kAt.size()), "AT "))
    return std::nullopt;
  std::optional<std::uint32_t> line = Number(text, digits);
  return digits == digits_end ? line : std::nullopt;
}

/// True when a file name may begin at `at`: at the start, or after a folder
/// separator, a blank, a bracket or a quote.
bool NameMayBeginAt(std::string_view text, size_t at) {
  if (at == 0) return true;
  char before = text[at - 1];
  return before == '/' || before == '\\' || before == ' ' || before == '\t' || before == '(' ||
         before == '"' || before == '\'' || before == '`';
}

/// Calls `found` with each place where `text`, upper-cased as UpperCase
/// does, holds `upper_name`, overlapping places too, from left to right
/// until it returns true. One pass over the text (Knuth, Morris and
/// Pratt): the cost grows with the text's length, not times the name's.
template <typename Found>
void ForEachPlace(std::string_view text, std::string_view upper_name, Found found) {
  // border[i]: the longest proper prefix of the name's first i + 1
  // characters that is also their suffix.
  std::vector<size_t> border(upper_name.size(), 0);
  for (size_t i = 1, k = 0; i < upper_name.size(); ++i) {
    while (k > 0 && upper_name[i] != upper_name[k]) k = border[k - 1];
    if (upper_name[i] == upper_name[k]) ++k;
    border[i] = k;
  }
  for (size_t i = 0, k = 0; i < text.size(); ++i) {
    const char c = UpperCased(text[i]);
    while (k > 0 && c != upper_name[k]) k = border[k - 1];
    if (c == upper_name[k]) ++k;
    if (k < upper_name.size()) continue;
    if (found(i + 1 - k)) return;
    k = border[k - 1];
  }
}

}  // namespace

std::optional<GeneratedLine> FindGeneratedLine(std::string_view tool_line,
                                               const ProjectFiles& files) {
  for (std::string_view extension : kMappedExtensions) {
    const std::string name = UpperCase(files.BareName(extension));
    if (name.size() == extension.size()) continue;  // no project name to look for
    std::optional<std::uint32_t> line;
    ForEachPlace(tool_line, name, [&](size_t at) {
      if (!NameMayBeginAt(tool_line, at)) return false;
      const size_t end = at + name.size();
      line = LineAfterName(tool_line, end);
      if (!line) line = LineBeforeName(tool_line, at, end);
      return line.has_value();
    });
    if (line) return GeneratedLine{std::string(extension), *line};
  }
  return std::nullopt;
}

}  // namespace merrow
