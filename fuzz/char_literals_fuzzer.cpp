// The character-literal conversion on arbitrary lines, checked on every line
// against the slow reference statement of the rule; any difference, in the
// line or in the comment carried to the next line, is a crash. The same
// input, as the whole lines of a file, is converted in bulk too, with the
// widest instructions the processor has and with the baseline ones.

#include <string>

#include "FuzzSupport.h"
#include "preprocess/BulkConversion.h"
#include "preprocess/CharLiteralReference.h"
#include "preprocess/CharLiterals.h"

namespace {

void CheckLineByLine(std::string_view input) {
  merrow::CharLiteralConverter converter;
  bool in_brace = false;
  bool in_paren = false;
  std::string line;
  // Lines are cut at LF only, so they may hold CR and 0x1A bytes too.
  for (size_t begin = 0; begin <= input.size();) {
    size_t end = input.find('\n', begin);
    if (end == std::string_view::npos) end = input.size();
    line.assign(input.substr(begin, end - begin));
    std::string expected = merrow::test::ReferenceConvertLine(line, in_brace, in_paren);
    converter.ConvertCharLiterals(line);
    merrow::fuzz::Check(line == expected, "converted line differs from the reference");
    merrow::fuzz::Check(converter.InBraceComment() == in_brace, "brace comment state differs");
    merrow::fuzz::Check(converter.InParenComment() == in_paren, "paren comment state differs");
    begin = end + 1;
  }
}

void CheckInBulk(std::string_view input) {
  if (input.empty()) return;
  // Whole lines: the last one gets a line end if it has none.
  std::string text(input);
  if (text.back() != '\r' && text.back() != '\n') text += '\n';
  for (bool find_strings : {false, true}) {
    for (auto instructions : {merrow::CharLiteralConverter::Instructions::kWidest,
                              merrow::CharLiteralConverter::Instructions::kBaseline}) {
      bool in_brace = false;
      bool in_paren = false;
      merrow::test::BulkConversion expected =
          merrow::test::ReferenceConvertText(text, find_strings, in_brace, in_paren);
      merrow::CharLiteralConverter converter(instructions);
      merrow::test::BulkConversion bulk =
          merrow::test::ConvertInBulk(converter, text, find_strings);
      merrow::fuzz::Check(bulk.out == expected.out, "bulk conversion differs from the reference");
      merrow::fuzz::Check(bulk.stops == expected.stops, "bulk conversion stops elsewhere");
      merrow::fuzz::Check(bulk.ordinary_lines_agree, "the scan for stops stops elsewhere");
      merrow::fuzz::Check(
          converter.InBraceComment() == in_brace && converter.InParenComment() == in_paren,
          "comment state after bulk conversion differs");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = merrow::fuzz::AsText(data, size);
  CheckLineByLine(input);
  CheckInBulk(input);
  return 0;
}
