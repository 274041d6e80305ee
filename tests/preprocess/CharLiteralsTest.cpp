#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "preprocess/BulkConversion.h"
#include "preprocess/CharLiteralReference.h"
#include "preprocess/CharLiterals.h"
#include "preprocess/PreProcessFixture.h"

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

TEST(CharLiterals, LiteralsAcrossTheEdgeOfABlockAreTakenWhole) {
  // The text is looked at 64 bytes at a time: each literal at every place
  // around the first edge, in a single line and in lines of a file.
  const LiteralCase cases[] = {
      {"'A'", "$41 {`A´}"},
      {"''''", "$27 {`'´}"},
      {"'it''s'", "'it''s'"},
      {"''", "''"},
      {"'a longer literal'", "'a longer literal'"},
  };
  using Instructions = CharLiteralConverter::Instructions;
  for (const LiteralCase& c : cases) {
    for (size_t before = 52; before <= 66; ++before) {
      const std::string pad(before, 'x');
      const std::string line = pad + c.line + "; 'B'";
      const std::string expected = AcuteBytes(pad + c.expected + "; $42 {`B´}");
      EXPECT_EQ(Escaped(Converted(line)), Escaped(expected)) << "line: " << line;
      for (Instructions instructions : {Instructions::kWidest, Instructions::kBaseline}) {
        CharLiteralConverter converter(instructions);
        EXPECT_EQ(Escaped(test::ConvertInBulk(converter, line + "\r\n", false).out),
                  Escaped(expected + "\r\n"))
            << "line: " << line;
      }
    }
  }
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

/// Lines drawn mostly from the characters the rule cares about.
std::string RandomLine(std::mt19937& random) {
  static constexpr char kAlphabet[] = "''''''{}{}(*)(*)*aZ0 ;,\t\x05\x0D\x0E\x1F\x7F\x80\xB4\xFF";
  constexpr size_t kAlphabetSize = sizeof kAlphabet - 1;
  size_t length = random() % 24;
  std::string line;
  for (size_t i = 0; i < length; ++i) line += kAlphabet[random() % kAlphabetSize];
  return line;
}

TEST(CharLiterals, AgreesWithTheReferenceOnRandomLines) {
  std::mt19937 random(20261222);
  CharLiteralConverter converter;
  bool in_brace = false;
  bool in_paren = false;
  for (int i = 0; i < 200000; ++i) {
    std::string line = RandomLine(random);
    std::string expected = test::ReferenceConvertLine(line, in_brace, in_paren);
    std::string converted = line;
    converter.ConvertCharLiterals(converted);
    ASSERT_EQ(Escaped(converted), Escaped(expected)) << "line " << i << ": " << Escaped(line);
    ASSERT_EQ(converter.InBraceComment(), in_brace) << "line " << i << ": " << Escaped(line);
    ASSERT_EQ(converter.InParenComment(), in_paren) << "line " << i << ": " << Escaped(line);
  }
}

/// Random whole lines with every kind of line end, some long, some holding
/// what stops a conversion.
std::string RandomText(std::mt19937& random) {
  static const char* const kPieces[] = {"'A'",
                                        ", '",
                                        "'",
                                        "{",
                                        "}",
                                        "(*",
                                        "*)",
                                        "(",
                                        ")",
                                        "*",
                                        "x",
                                        " ",
                                        "'}'",
                                        "{*",
                                        "Strings",
                                        "St",
                                        "\x1A",
                                        "'\x1A'",
                                        "text of a longer literal"};
  static const char* const kLineEnds[] = {"\r\n", "\n", "\r"};
  std::string text;
  size_t lines = 1 + random() % 12;
  for (size_t i = 0; i < lines; ++i) {
    std::string line;
    size_t pieces = random() % 4 == 0 ? 20 + random() % 60 : random() % 10;  // some > 64 bytes
    for (size_t p = 0; p < pieces; ++p) line += kPieces[random() % std::size(kPieces)];
    const char* line_end = kLineEnds[random() % 3];
    // A lone CR before an empty line ended by LF would read as one CR LF.
    if (!text.empty() && text.back() == '\r' && line.empty() && *line_end == '\n')
      line_end = "\r\n";
    text += line + line_end;
  }
  return text;
}

TEST(CharLiterals, ConvertsWholeLinesOfAFileAsTheReferenceDoesLineByLine) {
  std::mt19937 random(2026);
  for (int round = 0; round < 40000; ++round) {
    bool find_strings = random() % 2 != 0;
    CharLiteralConverter converter(round % 2 == 0 ? CharLiteralConverter::Instructions::kWidest
                                                  : CharLiteralConverter::Instructions::kBaseline);
    if (random() % 3 == 0) {  // start inside a comment
      std::string opener = random() % 2 ? "{" : "(*";
      converter.ConvertCharLiterals(opener);
    }
    bool in_brace = converter.InBraceComment();
    bool in_paren = converter.InParenComment();
    std::string text = RandomText(random);
    test::BulkConversion expected =
        test::ReferenceConvertText(text, find_strings, in_brace, in_paren);
    test::BulkConversion bulk = test::ConvertInBulk(converter, text, find_strings);
    ASSERT_EQ(Escaped(bulk.out), Escaped(expected.out)) << "text: " << Escaped(text);
    ASSERT_EQ(bulk.stops, expected.stops) << "text: " << Escaped(text);
    ASSERT_TRUE(bulk.ordinary_lines_agree) << "text: " << Escaped(text);
    ASSERT_EQ(converter.InBraceComment(), in_brace) << "text: " << Escaped(text);
    ASSERT_EQ(converter.InParenComment(), in_paren) << "text: " << Escaped(text);
  }
}

}  // namespace
}  // namespace merrow
