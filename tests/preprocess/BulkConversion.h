#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preprocess/CharLiterals.h"

namespace merrow::test {

/// The converted form of a text of whole lines, and where the lines that a
/// conversion in bulk stops at begin.
struct BulkConversion {
  std::string out;
  std::vector<size_t> stops;
  /// False when OrdinaryLines, with or without marks, and ConvertLines ever
  /// disagreed on where to stop.
  bool ordinary_lines_agree = true;
};

/// Converts `text` as a run does: ConvertLines as far as it goes, then the
/// line it stopped at as one ordinary line, then on with ConvertLines; and
/// asks OrdinaryLines each time how far ConvertLines will go.
BulkConversion ConvertInBulk(CharLiteralConverter& converter, std::string_view text,
                             bool find_strings);

/// The same, line by line with the reference rule: lines end at CR, LF or
/// CR LF, and the lines that stop a conversion are those holding "{*", the
/// byte 0x1A, or, with `find_strings`, "Strings".
BulkConversion ReferenceConvertText(std::string_view text, bool find_strings, bool& in_brace,
                                    bool& in_paren);

}  // namespace merrow::test
