/*
 * Converts a text in two ways so that a test can compare them: ConvertInBulk drives the real
 * converter in large pieces, and ReferenceConvertText applies the plain rule to each line. Both
 * record the offsets where a bulk conversion stops and end each line they convert singly with CR
 * LF. Comment state passes from line to line, inside the converter in one case and through the two
 * flags in the other.
 */
#include "preprocess/BulkConversion.h"

#include <algorithm>
#include <span>

#include "preprocess/CharLiteralReference.h"

namespace merrow::test {
namespace {

/// Where the line that begins at `at` ends, and where the next one begins.
std::pair<size_t, size_t> LineAt(std::string_view text, size_t at) {
  size_t end = text.find_first_of("\r\n", at);
  if (end == std::string_view::npos) return {text.size(), text.size()};
  // CR LF counts as one line end: in "a\r\nb" the line ends at 1 and the next begins at 3, while
  // "a\rb" gives 1 and 2.
  return {end, end + (text.substr(end, 2) == "\r\n" ? 2 : 1)};
}

bool StopsConversion(std::string_view line, bool find_strings) {
  return line.find("{*") != std::string_view::npos || line.find('\x1A') != std::string_view::npos ||
         (find_strings && line.find("Strings") != std::string_view::npos);
}

}  // namespace

BulkConversion ConvertInBulk(CharLiteralConverter& converter, std::string_view text,
                             bool find_strings) {
  BulkConversion bulk;
  // What the converter may read past the text holds bytes that would change
  // the result if it were taken for part of it.
  std::string padded = std::string(text) + std::string(CharLiteralConverter::kReadPast, '\n');
  std::vector<const char*> marks;
  // The marks are pointers into padded, so padded must stay unchanged while they are in use. The
  // view leaves the padding out.
  CharLiteralConverter::MarkStops(std::string_view(padded.data(), text.size()), marks);
  for (size_t at = 0; at < text.size();) {
    std::string_view rest(padded.data() + at, text.size() - at);
    std::string room(CharLiteralConverter::OutputRoom(rest.size()), '\0');
    // Asked before ConvertLines, which may change the comment state that the answer depends on.
    size_t ordinary = converter.OrdinaryLines(rest, find_strings);
    // Marks before the current position belong to lines already done. The binary search relies on
    // the marks being in ascending order.
    auto marks_from = std::lower_bound(marks.begin(), marks.end(), rest.data());
    size_t marked = CharLiteralConverter::OrdinaryLines(
        rest, std::span<const char* const>(marks_from, marks.end()), find_strings);
    CharLiteralConverter::Converted converted =
        converter.ConvertLines(rest, find_strings, room.data());
    bulk.ordinary_lines_agree =
        bulk.ordinary_lines_agree && ordinary == converted.taken && marked == converted.taken;
    // The room is sized for the largest output, so just the part written is kept.
    bulk.out.append(room, 0, converted.written);
    at += converted.taken;
    if (!converted.stopped) break;
    // Recorded before the line is handled, so the offset is that of its first character in the
    // text.
    bulk.stops.push_back(at);
    auto [end, next] = LineAt(text, at);
    std::string line(text.substr(at, end - at));
    converter.ConvertCharLiterals(line);
    bulk.out += line + "\r\n";
    at = next;
  }
  return bulk;
}

BulkConversion ReferenceConvertText(std::string_view text, bool find_strings, bool& in_brace,
                                    bool& in_paren) {
  BulkConversion expected;
  for (size_t at = 0; at < text.size();) {
    auto [end, next] = LineAt(text, at);
    std::string_view line = text.substr(at, end - at);
    // Comment state plays no part here: a line holding "{*" stops the conversion even inside an
    // open comment.
    if (StopsConversion(line, find_strings)) expected.stops.push_back(at);
    expected.out += ReferenceConvertLine(line, in_brace, in_paren) + "\r\n";
    at = next;
  }
  return expected;
}

}  // namespace merrow::test
