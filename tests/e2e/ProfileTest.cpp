// simulate --profile through the whole chain and the real s51: each
// procedure's calls, and its clock cycles with what it calls, against the
// run's own total from s51's state report.

#include <gtest/gtest.h>

#include "LineProject.h"

namespace merrow {
namespace {

// Outer calls Inner three times. Inner: NOP and RET, 1 + 2 machine cycles
// of 12 clocks, 36 each call; Outer: three LCALLs and a RET, 96, and
// Inner's 108. The body: MOV SP and the LCALL, 48, and Outer's; the reset's
// LJMP, 24 more, makes the run's 276.
const std::vector<std::string> kCallsLines = {
    "program Calls;",
    "",
    "procedure Inner; {*ASSEMBLER}",
    "begin",
    "        NOP",
    "        RET",
    "end;",
    "",
    "procedure Outer; {*ASSEMBLER}",
    "begin",
    "        LCALL   INNER",
    "        LCALL   INNER",
    "        LCALL   INNER",
    "        RET",
    "end;",
    "",
    "begin",
    "  Outer;",
    "end.",
};

// Rec calls itself four times over; the innermost call jumps to RBACK, the
// address its own calls return to, which must end no call. Each call of
// Rec is DJNZ, SJMP or LCALL, and RET: 72, five times; the outermost holds
// them all.
const std::vector<std::string> kRecursionLines = {
    "program Deep;",
    "",
    "procedure Rec; {*ASSEMBLER}",
    "begin",
    "        DJNZ    R2,RDEEP",  // 5
    "        SJMP    RBACK",
    "RDEEP:  LCALL   REC",
    "RBACK:  RET",  // 8
    "end;",
    "",
    "procedure Start; {*ASSEMBLER}",
    "begin",
    "        MOV     R2,#5",
    "        LCALL   REC",
    "        RET",
    "end;",
    "",
    "begin",
    "  Start;",
    "end.",
};

TEST(Profile, CallsAndCyclesWithWhatEachCalls) {
  struct Case {
    const char* name;
    const std::vector<std::string>& lines;
    const char* ended;
    const char* table;
  };
  const Case cases[] = {
      {"calls", kCallsLines, " 276 clock cycles\n",
       "merrow-cli:      calls    clock cycles  procedure\n"
       "merrow-cli:          1             252  Calls\n"
       "merrow-cli:          1             204  Outer\n"
       "merrow-cli:          3             108  Inner\n"},
      {"deep", kRecursionLines, " 492 clock cycles\n",
       "merrow-cli:      calls    clock cycles  procedure\n"
       "merrow-cli:          1             468  Deep\n"
       "merrow-cli:          1             420  Start\n"
       "merrow-cli:          5             360  Rec\n"},
  };
  for (const Case& c : cases) {
    test::LineProject project(c.name, c.lines);
    test::ProgramResult result =
        project.Cli({"--profile", "simulate", std::string(c.name) + ".p80"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find(c.ended), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.table), std::string::npos) << result.err;
  }
}

TEST(Profile, CoverageCountsTheLinesTheProfileStopsAt) {
  test::LineProject project("deep", kRecursionLines);
  test::ProgramResult result =
      project.Cli({"--profile", "--coverage", "cov.info", "simulate", "deep.p80"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string trace = test::ReadFile(project.folder + "/cov.info");
  // Rec's entry, five calls; the return address, four returns and a jump.
  EXPECT_NE(trace.find("DA:5,5\nDA:6,1\nDA:7,4\nDA:8,5\n"), std::string::npos) << trace;
}

}  // namespace
}  // namespace merrow
