#include "project/GeneratedLineReference.h"

#include "common/TextRules.h"

namespace merrow {
namespace {

/// Reads the decimal number at `at`, moving `at` past it; nothing when no
/// digit stands there or the number is too large for a line.
std::optional<std::uint32_t> Number(std::string_view text, size_t& at) {
  size_t begin = at;
  std::uint64_t value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - begin < 10)
    value = value * 10 + static_cast<std::uint64_t>(text[at++] - '0');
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
/// ":LINE:", ":LINE:COL:" or ", LINE N)".
std::optional<std::uint32_t> LineAfterName(std::string_view text, size_t at) {
  if (Skip(text, at, "(")) {
    std::optional<std::uint32_t> line = Number(text, at);
    if (line && (Skip(text, at, ")") || Skip(text, at, ","))) return line;
  } else if (Skip(text, at, ":")) {
    std::optional<std::uint32_t> line = Number(text, at);
    if (line && Skip(text, at, ":")) return line;
  } else if (Skip(text, at, ", line ")) {
    return Number(text, at);
  }
  return std::nullopt;
}

/// The line before a file name that begins at `at`: "at LINE in ".
std::optional<std::uint32_t> LineBeforeName(std::string_view text, size_t at) {
  constexpr std::string_view kIn = " in ";
  if (at < kIn.size() || !StartsWithUpperCased(text.substr(at - kIn.size()), " IN ")) return {};
  size_t digits_end = at - kIn.size();
  size_t digits = digits_end;
  while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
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

}  // namespace

std::optional<GeneratedLine> FindGeneratedLine(std::string_view tool_line,
                                               const ProjectFiles& files) {
  for (std::string_view extension : kMappedExtensions) {
    const std::string name = UpperCase(files.BareName(extension));
    if (name.size() == extension.size()) continue;  // no project name to look for
    for (size_t at = FindUpperCased(tool_line, name); at != std::string_view::npos;
         at = FindUpperCased(tool_line, name, at + 1)) {
      if (!NameMayBeginAt(tool_line, at)) continue;
      std::optional<std::uint32_t> line = LineAfterName(tool_line, at + name.size());
      if (!line) line = LineBeforeName(tool_line, at);
      if (line) return GeneratedLine{std::string(extension), *line};
    }
  }
  return std::nullopt;
}

}  // namespace merrow
