#include "settings/ProfileText.h"

#include <vector>

#include "common/TextRules.h"

namespace merrow {
namespace {

constexpr std::string_view kNewFileLineEnd = "\r\n";

/// One line of the contents: its text and the line end after it ("" for a
/// last line without one), both views into the contents.
struct ProfileLine {
  std::string_view text;
  std::string_view end;
};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::vector<ProfileLine> SplitLines(std::string_view contents) {
  std::vector<ProfileLine> lines;
  // Editors may put a byte-order mark before the first header; it belongs to
  // no line, and stays in the file.
  size_t begin = contents.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  while (begin < contents.size()) {
    size_t stop = contents.find_first_of("\r\n", begin);
    if (stop == std::string_view::npos) {
      lines.push_back({contents.substr(begin), {}});
      break;
    }
    size_t end_size = contents.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({contents.substr(begin, stop - begin), contents.substr(stop, end_size)});
    begin = stop + end_size;
  }
  return lines;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

/// The section name of a header line, nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  std::string_view inside = trimmed.substr(1);
  return Trim(inside.substr(0, inside.find(']')));
}

/// Where a key line's parts stand in the line; no key when it is not one.
struct KeyLine {
  std::string_view key;
  size_t value_begin = 0;  // offset of the value in the line
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  size_t equals = line.find('=');
  std::string_view trimmed = Trim(line);
  if (equals == std::string_view::npos || trimmed.front() == ';') return std::nullopt;
  std::string_view value = Trim(line.substr(equals + 1));
  size_t value_begin =
      value.empty() ? line.size() : static_cast<size_t>(value.data() - line.data());
  return KeyLine{Trim(line.substr(0, equals)), value_begin, value};
}

/// What a look-up found: the key's line, or else the line after which a new
/// key of the section goes.
struct Lookup {
  const ProfileLine* key_line = nullptr;
  KeyLine key;
  const ProfileLine* section_tail = nullptr;
};

Lookup Find(const std::vector<ProfileLine>& lines, std::string_view section, std::string_view key) {
  Lookup found;
  bool in_section = false;
  bool in_first_section = false;
  for (const ProfileLine& line : lines) {
    if (std::optional<std::string_view> name = SectionName(line.text)) {
      in_section = SameIgnoringCase(*name, section);
      in_first_section = in_section && !found.section_tail;
      if (in_first_section) found.section_tail = &line;
      continue;
    }
    if (!in_section) continue;
    std::optional<KeyLine> key_line = ParseKeyLine(line.text);
    if (!key_line) continue;
    if (SameIgnoringCase(key_line->key, key)) {
      found.key_line = &line;
      found.key = *key_line;
      return found;
    }
    if (in_first_section) found.section_tail = &line;
  }
  return found;
}

std::string_view LineEndOf(const std::vector<ProfileLine>& lines) {
  if (!lines.empty() && !lines.front().end.empty()) return lines.front().end;
  return kNewFileLineEnd;
}

/// Offset in `contents` of a view into it.
size_t OffsetOf(std::string_view contents, std::string_view part) {
  return static_cast<size_t>(part.data() - contents.data());
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view contents,
                                                 std::string_view section, std::string_view key) {
  Lookup found = Find(SplitLines(contents), section, key);
  if (!found.key_line) return std::nullopt;
  return found.key.value;
}

std::string WithProfileValue(std::string_view contents, std::string_view section,
                             std::string_view key, std::string_view value) {
  std::vector<ProfileLine> lines = SplitLines(contents);
  Lookup found = Find(lines, section, key);
  std::string result;
  if (found.key_line) {
    // The value and the blanks after it give way to the new value.
    size_t line_begin = OffsetOf(contents, found.key_line->text);
    result.append(contents.substr(0, line_begin + found.key.value_begin));
    result.append(value);
    result.append(contents.substr(line_begin + found.key_line->text.size()));
    return result;
  }
  std::string_view line_end = LineEndOf(lines);
  std::string added;
  if (!found.section_tail) added.append("[").append(section).append("]").append(line_end);
  added.append(key).append("=").append(value).append(line_end);

  size_t insert_at = contents.size();
  if (found.section_tail)
    insert_at = OffsetOf(contents, found.section_tail->text) + found.section_tail->text.size() +
                found.section_tail->end.size();
  result.append(contents.substr(0, insert_at));
  // A last line without a line end gets one before the added lines.
  if (insert_at > 0 && !lines.empty() && lines.back().end.empty() && insert_at == contents.size())
    result.append(line_end);
  result.append(added);
  result.append(contents.substr(insert_at));
  return result;
}

}  // namespace merrow
