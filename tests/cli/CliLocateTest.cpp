/*
 * Runs the command line's locate on a small project and checks which source line a line of a
 * generated file is traced to. The fixture builds the generated files in the order of a real
 * build: preprocess, a compiler output written by hand, then postprocess. The tests on it then ask
 * for locations, some after removing or redating a file. The last test needs no build: it checks
 * how preprocess reports errors with their source lines.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <string>

#include "project/ToolChain.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::RunCli;
using test::TempDir;

/// A project with a string section and an assembler procedure, pre- and
/// post-processed, with a compiler output written by hand.
struct LocateFixture : ::testing::Test {
  TempDir dir;
  std::string source = dir.File("demo.p80");

  void SetUp() override {
    test::WriteFile(source, test::CrLfLines({
                                "program demo;",                 // 1
                                "Strings",                       // 2
                                "START AT $8000",                // 3
                                "Hello := 'Hello';",             // 4
                                "",                              // 5
                                "procedure Wait; {*ASSEMBLER}",  // 6
                                "begin",                         // 7
                                "  DJNZ R7,$",                   // 8
                                "end;",                          // 9
                            }));
    ASSERT_EQ(RunCli({"preprocess", source}).status, 0);
    // Written after preprocess has run, as a compiler would. WAIT holds only a stub, which
    // postprocess drops in favour of the procedure's body from the source.
    test::WriteFile(
        dir.File("demo.a51"),
        test::CrLfLines({"WAIT:", "\tRET", "MAIN:", "\tSJMP\tMAIN",
                         "; " + std::string(kRelocateSegmentMarker), std::string(kEndLine)}));
    ASSERT_EQ(RunCli({"postprocess", source}).status, 0);
  }
};

TEST_F(LocateFixture, PrintsTheSourceLineAGeneratedLineTracesTo) {
  // demo.a80: MAIN:, SJMP, the inline file (3 header lines, WAIT:, the body
  // line, ";"), the string data (4 header lines, 2 DB lines), END.
  const std::pair<std::string, std::string> cases[] = {
      {"demo.p51:1", "1"},
      {"demo.p51:3", "4"},
      {"DEMO.P51:6", "8"},
      {"demo.a80:7", "8"},
      {"demo.a80:6", "6"},
      {"demo.a80:13", "4"},
      {dir.File("demo.asi") + ":6", "4"},
  };
  for (const auto& [location, line] : cases) {
    auto result = RunCli({"locate", source, location});
    EXPECT_EQ(result.status, 0) << location << ": " << result.err;
    EXPECT_EQ(result.out, source + ":" + line + "\n") << location;
  }
  // The compiler's own code and the header comments trace to nothing.
  for (const char* location : {"demo.a80:1", "demo.p51:2", "demo.a80:20", "other.a80:1"}) {
    auto result = RunCli({"locate", source, location});
    EXPECT_EQ(result.status, 1) << location;
    EXPECT_EQ(result.out, "") << location;
  }
}

TEST_F(LocateFixture, AMissingProjectOrFileIsNamedAsMissing) {
  // SetUp has built the file, so only its removal makes the second case fail. The first names a
  // project that never existed.
  std::filesystem::remove(dir.File("demo.a80"));
  struct Case {
    std::string project;
    std::string location;
    std::string err;
  } const cases[] = {
      {dir.File("nothere.p80"), "nothere.a80:3",
       "merrow-cli: project not found: " + dir.File("nothere.p80") + "\n"},
      {source, "demo.a80:7",
       "merrow-cli: " + dir.File("demo.a80") + " does not exist: build the project first\n"},
  };
  for (const Case& c : cases) {
    auto result = RunCli({"locate", c.project, c.location});
    EXPECT_EQ(result.status, 1) << c.location;
    EXPECT_EQ(result.out, "") << c.location;
    EXPECT_EQ(result.err, c.err) << c.location;
  }
}

TEST_F(LocateFixture, ASourceChangedSinceTheFileWasWrittenIsNotTrusted) {
  // Both access and modification time go 100 seconds ahead, which makes the source newer than
  // demo.p51 however coarse the file times are.
  struct utimbuf later = {time(nullptr) + 100, time(nullptr) + 100};
  ASSERT_EQ(::utime(source.c_str(), &later), 0);
  auto result = RunCli({"locate", source, "demo.p51:3"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("changed after " + dir.File("demo.p51")), std::string::npos)
      << result.err;
}

TEST(CliErrorLines, AnErrorAboutASourceLineIsShownAtThatLine) {
  TempDir dir;
  std::string source = dir.File("demo.p80");
  test::WriteFile(
      source, test::CrLfLines({"program demo;", "Strings", "START AT $8000", "Bad := 'a'b';", "",
                               "procedure Wait; {*ASSEMBLER}", "begin"}));
  auto result = RunCli({"preprocess", source});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, source + ":4: error: Not a valid string declaration: Bad := 'a'b';\n" +
                            source + ":6: error: End of file inside assembler procedure WAIT:\n");
  // The log itself is as it always was.
  EXPECT_NE(result.out.find("Error - Not a valid string declaration: Bad := 'a'b';\n"),
            std::string::npos);
}

}  // namespace
}  // namespace merrow
