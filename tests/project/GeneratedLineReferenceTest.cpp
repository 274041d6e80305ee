/*
 * Checks how a line of tool output is matched to one of the project's generated files and a line
 * number in it. FindGeneratedLine gets the text and the ProjectFiles that carry the project's
 * name, and returns the extension and the line, or nothing. The tests vary the form of the
 * message, put a blank in the name, and make the search go on past places where the name or its
 * number breaks off.
 */
#include <gtest/gtest.h>

#include "project/GeneratedLineReference.h"

namespace merrow {
namespace {

TEST(GeneratedLineReference, FindsTheFileAndLineInEachFormToolsWrite) {
  const ProjectFiles files("/work/demo.p80");
  struct Case {
    const char* tool_line;
    const char* extension;  // nullptr: names no generated line
    std::uint32_t line;
  };
  // The big numbers sit at the edge of 32 bits: 4294967295 is the largest that fits, and one more
  // would wrap to 0. 123456789012 has to fail as a whole, since its first ten digits, 1234567890,
  // would fit. Leading zeros do not count against a number: 00000000012 has eleven digits and is
  // 12.
  const Case cases[] = {
      {"demo.p51(12) Error: unknown identifier", "p51", 12},
      {"DEMO.P51(12,7): undeclared", "p51", 12},
      {"demo.p51:12: error: x", "p51", 12},
      {"/work/demo.p51:12:7: error: x", "p51", 12},
      {"C:\\WORK\\DEMO.P51:3: x", "p51", 3},
      {"Syntax error at 4 in demo.a80: Unknown keyword", "a80", 4},
      {"Error (demo.a80, line 17): bad operand", "a80", 17},
      {"Error (demo.a80, line 00000000012): leading zeros", "a80", 12},
      {"Error (demo.a80, line 17 no closing parenthesis", nullptr, 0},
      {"Error (demo.a80, line 17", nullptr, 0},
      {"demo.p51:00000000012: x", "p51", 12},
      {"demo.p51(4294967295) the largest line", "p51", 4294967295u},
      {"demo.p51(4294967296) too large", nullptr, 0},
      {"demo.p51:123456789012: too large, not its first ten digits", nullptr, 0},
      {"Syntax error at 69 in \"demo.a80\": quoted", "a80", 69},
      {"Syntax error at 69 in \"demo.a80: unclosed quote", nullptr, 0},
      {"demo.ila:5: x", "ila", 5},
      {"\"demo.asi\", line 2: x", nullptr, 0},
      {"mydemo.p51:12: not this project", nullptr, 0},
      {"demo.p51 12: no form", nullptr, 0},
      {"demo.p51:: no line", nullptr, 0},
      {"demo.p51:0: no line 0", nullptr, 0},
      {"demo.p80:12: the source itself", nullptr, 0},
      {"nothing here", nullptr, 0},
  };
  for (const Case& c : cases) {
    std::optional<GeneratedLine> found = FindGeneratedLine(c.tool_line, files);
    if (!c.extension) {
      EXPECT_FALSE(found) << c.tool_line;
      continue;
    }
    // Ends the test on a miss, because the lines below read through the optional; the remaining
    // rows are then not tried.
    ASSERT_TRUE(found) << c.tool_line;
    EXPECT_EQ(found->extension, c.extension) << c.tool_line;
    EXPECT_EQ(found->line, c.line) << c.tool_line;
  }
}

TEST(GeneratedLineReference, FindsANameWithABlankInQuotes) {
  const ProjectFiles files("/work/my demo.p80");
  std::optional<GeneratedLine> found =
      FindGeneratedLine("Syntax error at 69 in \"my demo.a80\": Unknown keyword", files);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->extension, "a80");
  EXPECT_EQ(found->line, 69u);
  // The quoted name has to match from its first character: demo.a80 is just the tail of the
  // project's name, and xmy demo.a80 holds all of it but starts one letter early.
  EXPECT_FALSE(FindGeneratedLine("Syntax error at 69 in \"demo.a80\": another file", files));
  EXPECT_FALSE(FindGeneratedLine("Syntax error at 69 in \"xmy demo.a80\": another", files));
}

TEST(GeneratedLineReference, FindsTheNameAmongPartsOfItself) {
  // Places of the name that overlap, and beginnings of it that break off,
  // before the one that names a line.
  const ProjectFiles files("/work/aab.p80");
  struct Case {
    const char* tool_line;
    std::uint32_t line;  // 0: none
  } const cases[] = {
      {"aaab.p51(3)", 0},  // "aab.p51" in it, but not where a name begins
      {"aa aab.p51(3)", 3},         {"aab.paab.p51:4:", 0},
      {"aab.p aab.p51:4:", 4},      {"(aab.p51, line 5) aab.p51(6)", 5},
      {"aab.p51(x) aab.p51(6)", 6},
  };
  for (const Case& c : cases) {
    std::optional<GeneratedLine> found = FindGeneratedLine(c.tool_line, files);
    EXPECT_EQ(found ? found->line : 0, c.line) << c.tool_line;
  }
}

}  // namespace
}  // namespace merrow
