#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "preprocess/CharLiterals.h"
#include "preprocess/PreProcessFixture.h"
#include "support/Unconverted.h"

namespace merrow {
namespace {

using test::AcuteBytes;

std::string Converted(std::string line) {
  CharLiteralConverter converter;
  converter.ConvertCharLiterals(line);
  return line;
}

/// Bytes shown as C escapes, so that a failing line can be read.
std::string Escaped(std::string_view bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown;
}

struct LiteralCase {
  const char* line;
  const char* expected;  // "´" stands for the byte 0xB4
};

TEST(CharLiterals, ConvertsOnlyRealOneCharacterLiterals) {
  const LiteralCase cases[] = {
      // The rule's own examples come out as given.
      {"x := 'A';", "x := $41 {`A´};"},
      {"if c = 'a' then c := 'b';", "if c = $61 {`a´} then c := $62 {`b´};"},
      {"s := 'A' + 'A';", "s := $41 {`A´} + $41 {`A´};"},
      // Neighbouring literals stay two literals.
      {"x('a','b');", "x($61 {`a´},$62 {`b´});"},
      // The quote character, written as four quotes, is one literal.
      {"c := '''';", "c := $27 {`'´};"},
      // Longer, empty and unterminated literals stay byte for byte.
      {"s := 'it''s';", "s := 'it''s';"},
      {"s := 'ab';", "s := 'ab';"},
      {"s := '';", "s := '';"},
      {"s := '''''';", "s := '''''';"},
      {"c := 'A", "c := 'A"},
      {"c := '", "c := '"},
      // The closing brace would end its comment early, so it has none.
      {"c := '}';", "c := $7D;"},
      {"c := '{';", "c := $7B {`{´};"},
      // Comments hide literals, and literals hide comment openers.
      {"{ 'A' }", "{ 'A' }"},
      {"(* 'A' *) 'B'", "(* 'A' *) $42 {`B´}"},
      {"(*) 'A' *)", "(*) 'A' *)"},
      {"{ '}' 'A'", "{ '}$20 {` ´}A'"},  // the comment ends at the first "}"
      {"s := '{'; t := '(*'; u := 'A';", "s := $7B {`{´}; t := '(*'; u := $41 {`A´};"},
      {"'*)' 'A'", "'*)' $41 {`A´}"},
      // The code range is 14 to 127.
      {"c := '\t';", "c := '\t';"},
      {"c := '\r';", "c := '\r';"},
      {"c := '\x0D';", "c := '\x0D';"},
      {"c := '\x0E';", "c := $0E {`\x0E´};"},
      {"c := '\x7F';", "c := $7F {`\x7F´};"},
      {"c := '\x80';", "c := '\x80';"},
      {"c := '\xE9';", "c := '\xE9';"},
      {"c := ' ';", "c := $20 {` ´};"},
      {"no quotes at all", "no quotes at all"},
      {"", ""},
  };
  for (const LiteralCase& c : cases)
    EXPECT_EQ(Escaped(Converted(c.line)), Escaped(AcuteBytes(c.expected))) << "line: " << c.line;
}

TEST(CharLiterals, AnOpenCommentGoesOnInTheNextLine) {
  struct Lines {
    std::vector<std::string> in;
    std::vector<std::string> out;
  };
  const Lines cases[] = {
      {{"x := 'A'; { a comment", "with 'B' in it", "} y := 'C';"},
       {"x := $41 {`A´}; { a comment", "with 'B' in it", "} y := $43 {`C´};"}},
      {{"(* one", "'A' *) 'B' (*", ") 'C' *)", "'D'"},
       {"(* one", "'A' *) $42 {`B´} (*", ") 'C' *)", "$44 {`D´}"}},
      // A literal never spans lines: one open at a line's end ends there.
      {{"s := 'abc", "'A'"}, {"s := 'abc", "$41 {`A´}"}},
  };
  for (const Lines& c : cases) {
    CharLiteralConverter converter;
    for (size_t i = 0; i < c.in.size(); ++i) {
      std::string line = c.in[i];
      converter.ConvertCharLiterals(line);
      EXPECT_EQ(line, AcuteBytes(c.out[i])) << "line " << i << ": " << c.in[i];
    }
  }
}

/// Lines drawn mostly from the characters the rule cares about, without
/// "$", so that every constant in a converted line is one the conversion wrote.
std::string RandomLine(std::mt19937& random) {
  static constexpr char kAlphabet[] = "''''''{}{}(*)(*)*aZ0 ;,\t\x05\x0D\x0E\x1F\x7F\x80\xB4\xFF";
  constexpr size_t kAlphabetSize = sizeof kAlphabet - 1;
  size_t length = random() % 24;
  std::string line;
  for (size_t i = 0; i < length; ++i) line += kAlphabet[random() % kAlphabetSize];
  return line;
}

TEST(CharLiterals, ARandomLineMinusItsConversionsIsTheLine) {
  std::mt19937 random(20261222);
  CharLiteralConverter converter;
  constexpr int kLines = 200000;
  int changed = 0;
  for (int i = 0; i < kLines; ++i) {
    const std::string line = RandomLine(random);
    std::string converted = line;
    converter.ConvertCharLiterals(converted);
    ASSERT_EQ(Escaped(test::Unconverted(converted)), Escaped(line)) << "line " << i;
    changed += converted != line;
  }
  // A converter that converted nothing would pass the loop; of these lines,
  // one in 23 holds a literal it converts.
  EXPECT_GT(changed, kLines / 30);
}

}  // namespace
}  // namespace merrow
