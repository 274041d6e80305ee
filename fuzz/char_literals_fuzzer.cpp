// The character-literal conversion on arbitrary lines, checked on every line
// against the slow reference statement of the rule; any difference, in the
// line or in the comment carried to the next line, is a crash.

#include <string>

#include "FuzzSupport.h"
#include "preprocess/CharLiteralReference.h"
#include "preprocess/CharLiterals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = merrow::fuzz::AsText(data, size);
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
  return 0;
}
