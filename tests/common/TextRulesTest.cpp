/*
 * Checks the text helpers on plain bytes: change of case, search, trimming, and numbers read and
 * written as digits. Bytes above 127 appear in several tests because they must be neither changed
 * nor trimmed.
 */
#include <gtest/gtest.h>

#include "common/TextRules.h"

namespace merrow {
namespace {

TEST(TextRules, UpperCasesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("abz AZ 09 {*external} \xe9\xb4"), "ABZ AZ 09 {*EXTERNAL} \xe9\xb4");
}

TEST(TextRules, FindsUpperCasedTextWithoutCopying) {
  struct Case {
    const char* text;
    const char* part;
    bool contained;
  };
  // In "eend;" the match begun at the first "e" fails on the second, and the search must start
  // again there to find "END;".
  const Case cases[] = {
      {"  end;", "END;", true},
      {"  EnD;  ", "END;", true},
      {"  end ;", "END;", false},
      {"eend;", "END;", true},
      {"en", "END;", false},
      {"", "END;", false},
      {"x {*assembler}", "{*ASSEMBLER}", true},
      {"\xe9nd;", "END;", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContainsUpperCased(c.text, c.part), c.contained) << c.text << " / " << c.part;
    // The search must agree with the slower way, which upper-cases a copy first.
    EXPECT_EQ(ContainsUpperCased(c.text, c.part), Contains(UpperCase(c.text), c.part)) << c.text;
  }
  EXPECT_TRUE(StartsWithUpperCased("{*External} x", "{*EXTERNAL}"));
  EXPECT_FALSE(StartsWithUpperCased("{*Extern", "{*EXTERNAL}"));
}

TEST(TextRules, TrimsCodesZeroToThirtyTwo) {
  // The 12 bytes take in both the written NUL and the literal's own, so two zero codes end the
  // text.
  EXPECT_EQ(Trim(std::string("\t \x01 a b\r\n \0", 12)), "a b");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // 160 is not blank
  EXPECT_EQ(TrimStart(std::string("\0 \x01\ta b \n", 9)), "a b \n");
}

TEST(TextRules, LowerCasesOnlyAsciiLetters) {
  EXPECT_EQ(LowerCase("DEMO.Exe \xC4[@Z]"), "demo.exe \xC4[@z]");
}

TEST(TextRules, ReadsHexDigitsInEitherCase) {
  std::string values;
  // The six refused characters are the direct neighbours of the ranges 0-9, A-F and a-f.
  for (char c : std::string("09afAFgG/:@`")) values += std::to_string(HexDigitValue(c)) + " ";
  EXPECT_EQ(values, "0 9 10 15 10 15 -1 -1 -1 -1 -1 -1 ");
}

TEST(TextRules, WritesHexWithAtLeastTheGivenDigits) {
  EXPECT_EQ(Hex4(0), "0000");
  EXPECT_EQ(Hex4(0x800F), "800F");
  EXPECT_EQ(Hex4(0x10000), "10000");
  EXPECT_EQ(Hex4(0xABCDEF12345ull), "ABCDEF12345");
  EXPECT_EQ(Hex2(0x0E), "0E");
  EXPECT_EQ(Hex2(0x7F), "7F");
  EXPECT_EQ(Decimal(0), "0");
  // This is 2 to the power 32, which would come out as 0 if cut to 32 bits.
  EXPECT_EQ(Decimal(4294967296ull), "4294967296");
}

}  // namespace
}  // namespace merrow
