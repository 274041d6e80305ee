/*
 * Runs the postprocess command on small projects written by each test and checks its exit status,
 * both output streams and the files in the folder. The fixture supplies a temporary folder and a
 * project path in it; the command is given that path alone, so a test must write the files it
 * wants found, such as demo.a51 and demo.asi, beside it before the run. What the command made is
 * then read back from demo.a80.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "project/ToolChain.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::RunCli;
using test::TempDir;

const std::string kMarkerLine = "; " + std::string(kRelocateSegmentMarker);
const std::string kEnd(kEndLine);

// The project path is built by calling dir, and members are initialised in the order they are
// declared, so dir must stay first.
struct CliPostprocess : ::testing::Test {
  TempDir dir;
  std::string project = dir.File("demo.p80");

  void WriteCompilerOutput(std::initializer_list<std::string> lines) {
    test::WriteFile(dir.File("demo.a51"), CrLfLines(lines));
  }
};

// Both stubs in the compiler output are cut, though their labels are upper case and the source's
// names are not. SendByte is external and leaves nothing behind; Delay is an assembler procedure,
// so its text from demo.ila comes in after MAIN, ahead of the string data and END.
TEST_F(CliPostprocess, RebuildsTheRunStateFromTheSourceWithoutWritingIt) {
  test::WriteFile(project,
                  "program demo;\n"
                  "procedure SendByte; {*EXTERNAL}\n"
                  "procedure Delay; {*ASSEMBLER}\n"
                  "begin\n"
                  "  MOV R7,#10\n"
                  "end;\n"
                  "begin\n"
                  "end.\n");
  WriteCompilerOutput(
      {"SENDBYTE:", "\tRET", "DELAY:", "\tRET", "MAIN:", "\tSJMP\tMAIN", kMarkerLine, kEnd});
  test::WriteFile(dir.File("demo.asi"), "\tDB 0\r\n");
  test::WriteFile(dir.File("demo.ila"), "DELAY:\r\n  MOV R7,#10\r\n;\r\n");
  auto result = RunCli({"postprocess", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Assembler procedure SENDBYTE processed\n"
            "Assembler procedure DELAY processed\n"
            "Finished processing assembler file\n");
  EXPECT_EQ(ReadFile(dir.File("demo.a80")),
            CrLfLines({"MAIN:", "\tSJMP\tMAIN", "DELAY:", "  MOV R7,#10", ";", "\tDB 0", kEnd}));
  // A demo.p51 written here would be newer than demo.a51, and the next postprocess would refuse
  // the compiler output as out of date.
  EXPECT_FALSE(test::Exists(dir.File("demo.p51")));
  EXPECT_EQ(ReadFile(dir.File("demo.ila")), "DELAY:\r\n  MOV R7,#10\r\n;\r\n");
}

// No demo.p80 is written, so DELAY cannot be known as a procedure to cut and stays as ordinary
// code. Only the marker line is dropped.
TEST_F(CliPostprocess, WithoutASourceNoStubIsCutAndNoInlineFileIsRead) {
  WriteCompilerOutput({"DELAY:", "\tRET", kMarkerLine, kEnd});
  test::WriteFile(dir.File("demo.asi"), "");
  auto result = RunCli({"postprocess", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Finished processing assembler file\n");
  EXPECT_EQ(ReadFile(dir.File("demo.a80")), CrLfLines({"DELAY:", "\tRET", kEnd}));
}

// A logged problem does not stop the run: the lines read so far still reach demo.a80, and the
// error goes to standard output with the log.
TEST_F(CliPostprocess, ALoggedProblemExitsOne) {
  WriteCompilerOutput({"MAIN:"});
  test::WriteFile(dir.File("demo.asi"), "");
  auto result = RunCli({"postprocess", project});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "Finished processing assembler file\n"
            "Error - No END line in the compiler output, string data not included\n");
  EXPECT_EQ(ReadFile(dir.File("demo.a80")), "MAIN:\r\n");
}

TEST_F(CliPostprocess, MissingCompilerOutputFailsWithAFullStop) {
  test::WriteFile(dir.File("demo.asi"), "");
  auto result = RunCli({"postprocess", project});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // The failure names the file it is about, on a line of its own.
  EXPECT_EQ(result.err, "File not found.\n" + dir.File("demo.a51") + "\n");
  EXPECT_FALSE(test::Exists(dir.File("demo.a80")));
}

// The final source takes the project's name with the extension a80, so for x.a80 the run would
// overwrite its own input.
TEST_F(CliPostprocess, RefusesAProjectThatIsItsOwnFinalSource) {
  project = dir.File("x.a80");
  test::WriteFile(project, "program x;\r\n");
  auto result = RunCli({"postprocess", project});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(project), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(project), "program x;\r\n");
}

// A compiler output older than the compiler source is what a failed or
// unfinished compile leaves: merging it with the new string data would
// build the old program. Equal times pass.
TEST_F(CliPostprocess, RefusesACompilerOutputOlderThanTheCompilerSource) {
  struct Case {
    int output_age;  // seconds older than the compiler source
    int status;
    const char* err;
  } const cases[] = {
      {1, 1, "demo.a51 is older than demo.p51: compile the project first\n"},
      {0, 0, ""},
      {-1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output_age);
    // The cases share one folder, so a demo.a80 left by an earlier case would spoil the check that
    // a refused run writes none.
    std::filesystem::remove(dir.File("demo.a80"));
    WriteCompilerOutput({"MAIN:", "\tSJMP\tMAIN", kMarkerLine, kEnd});
    test::WriteFile(dir.File("demo.asi"), "");
    test::WriteFile(dir.File("demo.p51"), "program demo;\r\n");
    // Whole seconds: MinGW's C++ library sets file times no finer.
    auto source_time = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::last_write_time(dir.File("demo.p51")));
    // The source must be set to the rounded time too. With the source at 10.7 s and the output at
    // 10 s, an age of 0 would count as older.
    std::filesystem::last_write_time(dir.File("demo.p51"), source_time);
    std::filesystem::last_write_time(dir.File("demo.a51"),
                                     source_time - std::chrono::seconds(c.output_age));
    auto result = RunCli({"postprocess", project});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(test::Exists(dir.File("demo.a80")), c.status == 0);
  }
}

}  // namespace
}  // namespace merrow
