#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "common/Failure.h"
#include "preprocess/PreProcess.h"
#include "preprocess/PreProcessFixture.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::CrLfLines;
using test::PreProcessFixture;
using test::ReadFile;
using test::TempDir;

TEST_F(PreProcessFixture, CopiesAPlainSourceLineForLineWithCrLf) {
  test::WriteFile(source, "program demo;\nbegin\r\n  x := 1;\rend.");
  Run();
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(ReadFile(dir.File("demo.p51")), CrLfLines({"program demo;", "begin", "  x := 1;", "end."}));
  EXPECT_TRUE(test::Exists(dir.File("demo.asi")));
  EXPECT_EQ(ReadFile(dir.File("demo.asi")), "");
  EXPECT_FALSE(test::Exists(dir.File("demo.ila")));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(state.StringsDone);
  EXPECT_FALSE(state.IlaMade);
}

TEST_F(PreProcessFixture, EmptySourceGivesEmptyOutputsAndNoInlineFile) {
  test::WriteFile(source, "");
  test::WriteFile(dir.File("demo.p51"), "stale\r\n");
  Run();
  EXPECT_EQ(ReadFile(dir.File("demo.p51")), "");
  EXPECT_EQ(ReadFile(dir.File("demo.asi")), "");
  EXPECT_FALSE(test::Exists(dir.File("demo.ila")));
}

TEST_F(PreProcessFixture, MissingProjectShowsTheMessageAndCreatesNothing) {
  log.Append("from an earlier run");
  state.ProcNames = std::vector<std::string>{"OLD"};
  Run();
  EXPECT_EQ(messages.texts, std::vector<std::string>{kProjectNotFoundMessage});
  EXPECT_TRUE(log.Lines().empty()) << "the log is cleared before the check";
  EXPECT_FALSE(test::Exists(dir.File("demo.p51")));
  EXPECT_FALSE(test::Exists(dir.File("demo.asi")));
  EXPECT_EQ(state.ProcNames, std::vector<std::string>{"OLD"});

  source = dir.Path();  // a directory is not a project file
  messages.texts.clear();
  Run();
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(PreProcessFixture, ARunStartsWithANewProcedureList) {
  test::WriteFile(source, "x\r\n");
  state.ProcNames = std::vector<std::string>{"FROM_BEFORE"};
  Run();
  ASSERT_TRUE(state.ProcNames);
  EXPECT_TRUE(state.ProcNames->empty());
}

TEST_F(PreProcessFixture, RefusesAProjectWhoseOutputIsItself) {
  source = dir.File("x.p51");
  test::WriteFile(source, "program x;\r\n");
  Run();
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find(source), std::string::npos);
  EXPECT_EQ(ReadFile(source), "program x;\r\n");
  EXPECT_FALSE(test::Exists(dir.File("x.asi")));
}

TEST_F(PreProcessFixture, CreatesTheCompilerSourceBeforeTheStringData) {
  test::WriteFile(source, "x\r\n");
  ASSERT_EQ(::mkdir(dir.File("demo.p51").c_str(), 0700), 0);  // cannot be created as a file
  try {
    Run();
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "File access denied");
  }
  EXPECT_FALSE(test::Exists(dir.File("demo.asi")));

  // Nothing was left open that stops the next run.
  ASSERT_EQ(::rmdir(dir.File("demo.p51").c_str()), 0);
  Run();
  EXPECT_EQ(ReadFile(dir.File("demo.p51")), "x\r\n");
}

TEST_F(PreProcessFixture, AFullDiskEndsTheRun) {
  if (!test::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  test::WriteFile(source, "x\r\n");
  ASSERT_EQ(::symlink("/dev/full", dir.File("demo.p51").c_str()), 0);
  EXPECT_THROW(Run(), Failure);
}

TEST_F(PreProcessFixture, ScanRebuildsTheStateWithoutWriting) {
  state.ProcNames.reset();
  ScanRunState(dir.File("missing.p80"), state);
  ASSERT_TRUE(state.ProcNames);
  EXPECT_TRUE(state.ProcNames->empty());
  EXPECT_FALSE(state.IlaMade);

  test::WriteFile(source, "x\r\n");
  ScanRunState(source, state);
  EXPECT_FALSE(test::Exists(dir.File("demo.p51")));
  EXPECT_FALSE(test::Exists(dir.File("demo.asi")));
}

}  // namespace
}  // namespace merrow
