// The post-processing run on POSIX systems: outputs made impossible with
// symbolic links, and a file size limit.

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/Failure.h"
#include "postprocess/PostProcessFixture.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using namespace test;

TEST_F(PostProcessFixture, FinalSourceThatCannotBeCreatedEndsTheRun) {
  WriteInputs({"DELAY:", "\tRET", kEnd});
  state.ProcNames = Lines{"DELAY"};
  ASSERT_EQ(::symlink("demo.a80", dir.File("demo.a80").c_str()), 0);  // a link to itself
  try {
    Run();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "Invalid filename");
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(state.ProcNames, Lines{"DELAY"});

  // Nothing was left open that stops the next run.
  ASSERT_EQ(::unlink(dir.File("demo.a80").c_str()), 0);
  Run();
  EXPECT_EQ(FinalSource(), CrLfLines(Concat({kStringData, {kEnd}})));
}

TEST_F(PostProcessFixture, AWriteFailureAtCloseLogsNoMissingEndLine) {
  // The final source is short enough to stay buffered until the close,
  // which a file-size limit of a few bytes fails.
  WriteInputs({"MAIN:"});
  state.ProcNames = Lines{"DELAY"};
  std::string outcome = test::WithFileSizeLimit(4, [&] {
    std::string shown = "no failure";
    try {
      Run();
    } catch (const Failure& failure) {
      shown = failure.Text();
    }
    for (const std::string& line : log.Lines()) shown += " / " + line;
    return shown + " / procedures kept: " + (state.ProcNames == Lines{"DELAY"} ? "yes" : "no");
  });
  if (outcome.starts_with(test::kSkipPrefix)) GTEST_SKIP() << outcome;
  EXPECT_EQ(outcome, "Disk full / Finished processing assembler file / procedures kept: yes");
  EXPECT_FALSE(test::Exists(dir.File("demo.a80")));
}

TEST_F(PostProcessFixture, RefusesToWriteOverTheProjectSource) {
  // A project named like the final source, and one whose final source is a
  // link to the project.
  std::string linked = dir.File("linked.p80");
  test::WriteFile(linked, "program linked;\r\n");
  ASSERT_EQ(::symlink(linked.c_str(), dir.File("linked.a80").c_str()), 0);
  for (const std::string& source : {dir.File("x.a80"), linked}) {
    SCOPED_TRACE(source);
    if (source != linked) test::WriteFile(source, "program x;\r\n");
    std::string before = ReadFile(source);
    project = source;
    messages.texts.clear();
    Run();  // no compiler output exists: nothing is opened
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(source), std::string::npos);
    EXPECT_EQ(ReadFile(source), before);
    EXPECT_TRUE(log.Lines().empty());
  }
}

}  // namespace
}  // namespace merrow
