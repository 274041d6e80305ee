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
  const Case cases[] = {
      {"demo.p51(12) Error: unknown identifier", "p51", 12},
      {"DEMO.P51(12,7): undeclared", "p51", 12},
      {"demo.p51:12: error: x", "p51", 12},
      {"/work/demo.p51:12:7: error: x", "p51", 12},
      {"C:\\WORK\\DEMO.P51:3: x", "p51", 3},
      {"Syntax error at 4 in demo.a80: Unknown keyword", "a80", 4},
      {"Error (demo.a80, line 17): bad operand", "a80", 17},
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
    ASSERT_TRUE(found) << c.tool_line;
    EXPECT_EQ(found->extension, c.extension) << c.tool_line;
    EXPECT_EQ(found->line, c.line) << c.tool_line;
  }
}

}  // namespace
}  // namespace merrow
