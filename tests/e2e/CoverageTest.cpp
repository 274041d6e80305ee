// simulate --coverage through the whole chain (the stand-in compiler, the
// real assembler, the real s51): how often each line ran, and a tracefile
// that lcov's genhtml takes.

#include <gtest/gtest.h>

#include <filesystem>

#include "LineProject.h"

namespace merrow {
namespace {

// A loop of 3, a branch taken and one not, and a line passed 2 * 256 * 256
// times, more than s51's largest breakpoint count.
constexpr const char* kCountsLines[] = {
    "program Counts;",
    "",
    "procedure Work; {*ASSEMBLER}",
    "begin",
    "        MOV     R2,#3",    // 5
    "LOOP:   INC     A",        // 6
    "        DJNZ    R2,LOOP",  // 7
    "        JNZ     TAKEN",    // 8
    "        MOV     A,#2",     // 9: jumped over
    "TAKEN:  JZ      SKIP",     // 10: not taken
    "        INC     A",        // 11
    "SKIP:   MOV     R5,#2",    // 12
    "L3:     MOV     R3,#0",    // 13
    "L2:     MOV     R4,#0",    // 14
    "L1:     DJNZ    R4,L1",    // 15
    "        DJNZ    R3,L2",    // 16
    "        DJNZ    R5,L3",    // 17
    "        RET",              // 18
    "end;",
    "",
    "begin",
    "  Work;",
    "end.",
};

struct Coverage : ::testing::Test {
  test::LineProject project{"counts", {std::begin(kCountsLines), std::end(kCountsLines)}};
  const std::string& folder = project.folder;
  test::ProgramResult Cli(std::vector<std::string> words) const { return project.Cli(words); }
};

TEST_F(Coverage, CountsEachLineExactlyAcrossStepsAndStops) {
  // 1 s of simulated time makes steps that end inside the loops.
  for (const char* time : {"1s", "10s"}) {
    test::ProgramResult result =
        Cli({"--coverage", "cov.info", "--for", time, "simulate", "counts.p80"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string trace = test::ReadFile(folder + "/cov.info");
    std::string source_record =
        "SF:" + folder +
        "/counts.p80\n"
        "DA:5,1\nDA:6,3\nDA:7,3\nDA:8,1\nDA:9,0\nDA:10,1\nDA:11,1\nDA:12,1\nDA:13,2\n"
        "DA:14,512\nDA:15,131072\nDA:16,512\nDA:17,2\nDA:18,1\nLF:14\nLH:13\nend_of_record\n";
    EXPECT_NE(trace.find(source_record), std::string::npos) << time << "\n" << trace;
    EXPECT_NE(trace.find("SF:" + folder + "/counts.a51\n"), std::string::npos) << trace;
    EXPECT_NE(result.err.find("merrow-cli: coverage counts.p80: 13 of 14 lines run (93%)\n"),
              std::string::npos)
        << result.err;
  }
}

TEST_F(Coverage, TheTracefileOpensInGenhtml) {
  ASSERT_EQ(Cli({"--coverage", "cov.info", "simulate", "counts.p80"}).status, 0);
  test::ProgramResult html = test::RunProgram({"genhtml", "-q", "-o", "html", "cov.info"}, folder);
  EXPECT_EQ(html.status, 0) << html.out << html.err;
  EXPECT_TRUE(std::filesystem::exists(folder + "/html/index.html"));
}

TEST_F(Coverage, RefusesToWriteOverTheProject) {
  test::ProgramResult result = Cli({"--coverage", "counts.p80", "simulate", "counts.p80"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("would replace counts.p80"), std::string::npos) << result.err;
  EXPECT_EQ(test::ReadFile(folder + "/counts.p80").substr(0, 16), "program Counts;\r");
}

}  // namespace
}  // namespace merrow
