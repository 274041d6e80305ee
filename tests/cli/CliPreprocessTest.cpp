/*
 * Runs the preprocess command on tiny sources and checks the exit status, both streams and the
 * files written beside the project. Each test has its own temporary folder, so a file found there
 * after the run was made by the test or by the command. The cases cover clean runs, a run that
 * logs problems yet completes, and failures that stop it; the last two kinds both exit with 1.
 */
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::RunCli;
using test::TempDir;

TEST(CliPreprocess, WritesTheOutputsAndExitsZero) {
  TempDir dir;
  test::WriteFile(dir.File("demo.p80"), "program demo;\nbegin\nend.\n");
  auto result = RunCli({"preprocess", dir.File("demo.p80")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(test::ReadFile(dir.File("demo.p51")),
            test::CrLfLines({"program demo;", "begin", "end."}));
  // The string file is made, empty, even when the source has no strings, while demo.ila is left
  // out when there is no assembler procedure.
  EXPECT_EQ(test::ReadFile(dir.File("demo.asi")), "");
  EXPECT_FALSE(test::Exists(dir.File("demo.ila")));
}

TEST(CliPreprocess, TakesARelativeProjectPathAsGiven) {
  TempDir dir;
  test::WriteFile(dir.File("demo.p80"), "x\n");
  // The second argument is the folder the command runs in, so the bare name is resolved there and
  // demo.p51 lands beside the project.
  auto result = RunCli({"preprocess", "demo.p80"}, dir.Path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(test::ReadFile(dir.File("demo.p51")), "x\r\n");
}

TEST(CliPreprocess, MissingProjectPrintsTheMessageAndCreatesNothing) {
  TempDir dir;
  auto result = RunCli({"preprocess", dir.File("demo.p80")});
  EXPECT_EQ(result.status, 1);
  // merrow-cli names the file; the window's message points at its label.
  EXPECT_EQ(result.err, "merrow-cli: project not found: " + dir.File("demo.p80") + "\n");
  EXPECT_FALSE(test::Exists(dir.File("demo.p51")));
  EXPECT_FALSE(test::Exists(dir.File("demo.asi")));
}

TEST(CliPreprocess, AFailureQuotingANulByteShowsItsWholeText) {
  TempDir dir;
  using namespace std::string_literals;
  // The s suffix keeps the literal's full length. As a plain C string it would end at the first
  // NUL, and the rest of the line would never reach the file.
  test::WriteFile(dir.File("demo.p80"), "Strings\nSTART AT $80\0\0;\n"s);
  auto result = RunCli({"preprocess", dir.File("demo.p80")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "'$80\0\0' is not a valid integer value.\n"s + dir.File("demo.p80") +
                            ":2: error: '$80\0\0' is not a valid integer value\n"s);
}

TEST(CliPreprocess, ALoggedProblemCompletesTheRunAndExitsOne) {
  TempDir dir;
  test::WriteFile(dir.File("demo.p80"),
                  "Strings\nORG 8000\nA := 'a';\n\nPROCEDURE P; {*ASSEMBLER}\nBEGIN\n");
  auto result = RunCli({"preprocess", dir.File("demo.p80")});
  EXPECT_EQ(result.status, 1);
  // Each error is shown at its source line on standard error too.
  EXPECT_EQ(result.err, dir.File("demo.p80") + ":2: error: No Start address found for strings\n" +
                            dir.File("demo.p80") +
                            ":5: error: End of file inside assembler procedure P:\n");
  EXPECT_EQ(result.out,
            "ORG 8000\nError - No Start address found for strings\nProcessing string at $0000\n"
            "Finished processing 1 string(s)\n"
            "Strings Start Address = $0000, Last Address = $0002\n"
            "Total string space = $0002  (2 bytes)\nAssembler procedure P: processed.\n"
            "Error - End of file inside assembler procedure P:\n");
  EXPECT_TRUE(test::Exists(dir.File("demo.ila")));
}

// The start-address failures stand at their source line too, as the
// other errors of the source do, in the form editors follow.
TEST(CliPreprocess, AStartAddressFailureIsShownAtItsSourceLine) {
  struct Case {
    const char* line;
    const char* failure;
  } const cases[] = {
      {"START AT $12345", "'$12345' is not a valid start address"},
      {"START AT $12G45", "'$12G4' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    std::string project = dir.File("demo.p80");
    test::WriteFile(project, std::string("program demo;\n{ Strings }\n") + c.line + "\n");
    auto result = RunCli({"preprocess", project});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              std::string(c.failure) + ".\n" + project + ":3: error: " + c.failure + "\n");
  }
}

}  // namespace
}  // namespace merrow
