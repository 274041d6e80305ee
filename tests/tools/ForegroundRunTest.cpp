/*
 * Runs small shell scripts through RunInForeground and checks the exit status, the problem text
 * and whether the callback was given the launch plan. The scripts live in a TempDir and leave
 * their evidence in a file or in their exit status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/TempDir.h"
#include "tools/ForegroundRun.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteExecutable;

TEST(ForegroundRun, WaitsForTheProgramInItsDirectoryAndGivesItsExitStatus) {
  TempDir dir;
  std::string work = dir.File("my work");
  std::filesystem::create_directory(work);
  // Writes only after a pause, so that a run that did not wait finds nothing.
  std::string tool = WriteExecutable(
      dir.File("tool"),
      "#!/bin/sh\nsleep 0.2\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > seen\nexit 3\n");
  // Optional, so that a callback that never ran differs from one given an empty plan.
  std::optional<LaunchPlan> announced;

  // The parameter text is split at its blanks, two in a row counting as one, so the script prints
  // three bracketed arguments. Its relative file "seen" lands in `work`, which shows the directory
  // was entered.
  ForegroundResult result = RunInForeground({tool, "-x8000  my demo.p51", work},
                                            [&](const LaunchPlan& plan) { announced = plan; });

  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.problem, std::nullopt);
  EXPECT_EQ(ReadFile(work + "/seen"), work + "\n[-x8000]\n[my]\n[demo.p51]\n");
  ASSERT_TRUE(announced);
  EXPECT_EQ(announced->argv, (std::vector<std::string>{tool, "-x8000", "my", "demo.p51"}));
  EXPECT_EQ(announced->directory, work);
}

TEST(ForegroundRun, ReportsWhatDidNotStartOrDidNotExitByItself) {
  TempDir dir;
  std::string tool = WriteExecutable(dir.File("tool"), "#!/bin/sh\nexit 0\n");
  // The shell sends the signal to itself ($$ is its own process). The status expected is 128 + 15
  // = 143, as shells report it.
  std::string killed = WriteExecutable(dir.File("killed"), "#!/bin/sh\nkill -TERM $$\n");
  std::string text = dir.File("notes.txt");
  test::WriteFile(text, "not a program\n");
  struct Case {
    LaunchRequest request;
    int status;
    std::optional<std::string> problem;
    // The callback comes after planning but before the start has succeeded. A missing or
    // unsuitable file fails in planning and is not announced; a missing directory shows only at
    // the start, so that case is announced and still gives status 1.
    bool announced;
  } const cases[] = {
      {{tool, "", ""}, 0, std::nullopt, true},
      {{killed, "", ""}, 143, killed + " was ended by signal 15 (Terminated)", true},
      {{dir.File("gone"), "", ""},
       1,
       "Unable to start " + dir.File("gone") + ": No such file or directory",
       false},
      {{text, "", ""}, 1, "Unable to start " + text + ": not an executable program", false},
      {{tool, "", dir.File("gone/")},
       1,
       "Unable to start " + tool + " in " + dir.File("gone/") + ": No such file or directory",
       true},
  };
  for (const Case& c : cases) {
    bool announced = false;
    ForegroundResult result =
        RunInForeground(c.request, [&](const LaunchPlan&) { announced = true; });
    EXPECT_EQ(result.status, c.status) << c.request.file;
    EXPECT_EQ(result.problem, c.problem) << c.request.file;
    EXPECT_EQ(announced, c.announced) << c.request.file;
  }
}

}  // namespace
}  // namespace merrow
