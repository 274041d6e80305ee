// Tool messages traced back to the source: merrow-cli build on the example
// with one line changed, through the stand-in compiler (which reports an
// error where a line asks it to) and the real assembler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoProject.h"
#include "common/TextRules.h"
#include "support/LineLists.h"

namespace merrow {
namespace {

using test::DemoCopy;

/// The example with line `number` (from 1) replaced by `text`.
void ReplaceLine(const DemoCopy& demo, size_t number, const std::string& text) {
  std::vector<std::string> lines = test::SplitTextFile(test::ReadFile(demo.File("p80")));
  lines.at(number - 1) = text;
  test::WriteFile(demo.File("p80"), test::CrLfLines(lines));
}

TEST(DemoTrace, EachToolLineNamingAGeneratedLineIsFollowedByItsSourceLine) {
  // Line 30 of the example is "  ACC := Ord(C);", after the string section,
  // and becomes line 28 of demo.p51; line 9 declares Greeting (demo.p51's
  // line 8); line 23 is a line of the assembler procedure's body.
  struct Case {
    const char* name;
    size_t line;
    std::string text;
    std::string tool_line;  // what the tool prints
    std::string traced;     // the line merrow-cli adds after it; empty: none
  };
  const Case cases[] = {
      {"FILE(LINE)", 30, "  ACC := Ord(C); {FAKE ERROR: %f(%l): unknown identifier}",
       "demo.p51(28): unknown identifier", "demo.p80:30: demo.p51(28): unknown identifier"},
      {"FILE(LINE,COL), upper case", 30, "  ACC := Ord(C); {FAKE ERROR: %F(%l,3): x}",
       "DEMO.P51(28,3): x", "demo.p80:30: DEMO.P51(28,3): x"},
      {"FILE:LINE:COL:", 30, "  ACC := Ord(C); {FAKE ERROR: %f:%l:3: error: x}",
       "demo.p51:28:3: error: x", "demo.p80:30: demo.p51:28:3: error: x"},
      {"(FILE, LINE N)", 30, "  ACC := Ord(C); {FAKE ERROR: Error (%f, line %l): x}",
       "Error (demo.p51, line 28): x", "demo.p80:30: Error (demo.p51, line 28): x"},
      {"a path with a folder", 30, "  ACC := Ord(C); {FAKE ERROR: %p:%l: error: x}",
       "DIR/demo.p51:28: error: x", "demo.p80:30: DIR/demo.p51:28: error: x"},
      {"no line end", 30, "  ACC := Ord(C); {FAKE ERROR: %f(%l): unended%-}",
       "demo.p51(28): unended", "\ndemo.p80:30: demo.p51(28): unended"},
      {"a string declaration", 9, "Greeting := 'Hello {FAKE ERROR: %f:%l: too long}';",
       "demo.p51:8: too long", "demo.p80:9: demo.p51:8: too long"},
      {"an assembler body, in the final source", 23, "        MOVX    R7,#200",
       "Syntax error at 69 in demo.a80: Invalid set of operands: movx R7,#200",
       "demo.p80:23: Syntax error at 69 in demo.a80: Invalid set of operands: movx R7,#200"},
      {"the compiler's own code", 43, "  Send(Greeting); ACC := $FFFF;",
       "Syntax error at 45 in demo.a80: Operand value out of range: `0FFFFH' (`65535')", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoCopy demo;
    ReplaceLine(demo, c.line, c.text);
    test::ProgramResult result = demo.Build();
    EXPECT_NE(result.status, 0);
    std::string out = result.out;
    for (size_t at = out.find(demo.dir.Path()); at != std::string::npos;
         at = out.find(demo.dir.Path()))
      out.replace(at, demo.dir.Path().size(), "DIR");
    const std::string tool_line = c.tool_line + (c.traced.starts_with('\n') ? "" : "\n");
    ASSERT_TRUE(Contains(out, tool_line)) << out;
    const std::string after = out.substr(out.find(tool_line) + tool_line.size());
    if (c.traced.empty())
      EXPECT_FALSE(Contains(out, "demo.p80:")) << out;
    else
      EXPECT_TRUE(after.starts_with(c.traced + "\n")) << out;
  }
}

}  // namespace
}  // namespace merrow
