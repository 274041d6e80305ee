/*
 * Checks what is decided about a launch before any process is started. A table pairs launches with
 * the expected kind and message, and the plan is looked at separately because some outcomes carry
 * one and others do not.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/ToolStart.h"

namespace merrow {
namespace {

using test::TempDir;

TEST(ToolStart, GivesOneAnswerForEachWayALaunchCanGo) {
  TempDir dir;
  std::string tool = test::WriteExecutable(dir.File("tool"), "#!/bin/sh\n");
  std::string notes = dir.File("notes.txt");
  test::WriteFile(notes, "not a program\n");
  // Answers with a path for whatever name it is asked, without looking whether such a file exists.
  ProgramFinder everything = [](const std::string& name) { return "/opt/bin/" + name; };
  struct Case {
    ToolLaunch launch;
    ToolStart::Kind kind;
    std::string message;
  } const cases[] = {
      {{std::nullopt, {tool, "-x", dir.Path()}}, ToolStart::kReady, ""},
      {{"Pascal Compiler not found", {}}, ToolStart::kRefused, "Pascal Compiler not found"},
      {{std::nullopt, {notes, "", ""}},
       ToolStart::kNotAProgram,
       notes + " is not an executable program"},
      // Missing, a file without an extension would be a document; it cannot
      // be planned at all, which is what is said.
      {{std::nullopt, {dir.File("gone"), "", ""}},
       ToolStart::kCannotStart,
       "Unable to start " + dir.File("gone") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    ToolStart start = DecideToolStart(c.launch, everything);
    EXPECT_EQ(start.kind, c.kind) << c.message;
    EXPECT_EQ(start.message, c.message);
    // A file that is not a program still gets a plan; a refused launch and a missing file leave
    // the arguments empty.
    EXPECT_EQ(start.plan.argv.empty(),
              c.kind != ToolStart::kReady && c.kind != ToolStart::kNotAProgram)
        << c.message;
  }
  // The folder, third in the launch, is not passed on as an argument.
  EXPECT_EQ(DecideToolStart(cases[0].launch, everything).plan.argv,
            (std::vector<std::string>{tool, "-x"}));
}

}  // namespace
}  // namespace merrow
