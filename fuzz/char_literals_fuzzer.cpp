// The character-literal conversion on arbitrary lines. Two properties hold
// for every line: the converted line minus its conversions is the line, and
// converting the converted line again from the same comment state changes
// nothing and ends in the same state. The fuzzer's timeout catches any cost
// that is not linear in the length of a line.

#include <string>

#include "FuzzSupport.h"
#include "preprocess/CharLiterals.h"
#include "support/Unconverted.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = merrow::fuzz::AsText(data, size);
  merrow::CharLiteralConverter converter;
  std::string line;
  // Lines are cut at LF only, so they may hold CR and 0x1A bytes too. A "$"
  // is made a "S", so that every "$" of a converted line is a conversion's.
  for (size_t begin = 0; begin <= input.size();) {
    size_t end = input.find('\n', begin);
    if (end == std::string_view::npos) end = input.size();
    line.assign(input.substr(begin, end - begin));
    for (char& c : line)
      if (c == '$') c = 'S';
    const std::string source = line;
    merrow::CharLiteralConverter again = converter;
    converter.ConvertCharLiterals(line);
    merrow::fuzz::Check(merrow::test::Unconverted(line) == source,
                        "a converted line minus its conversions is not the line");
    std::string twice = line;
    again.ConvertCharLiterals(twice);
    merrow::fuzz::Check(twice == line, "converting a converted line changes it");
    merrow::fuzz::Check(again.InBraceComment() == converter.InBraceComment() &&
                            again.InParenComment() == converter.InParenComment(),
                        "converting a converted line ends in another comment state");
    begin = end + 1;
  }
  return 0;
}
