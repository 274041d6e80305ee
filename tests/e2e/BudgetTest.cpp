// simulate's budgets for CI through the whole chain and the real s51:
// the deepest stack pointer against --max-stack, the clock cycles against
// --max-cycles.

#include <gtest/gtest.h>

#include "LineProject.h"
#include "common/TextRules.h"

namespace merrow {
namespace {

/// A program that calls itself `levels` times deep.
std::vector<std::string> Recursion(int levels) {
  return {"program Deep;",
          "",
          "procedure Rec; {*ASSEMBLER}",
          "begin",
          "        DJNZ    R2,RDEEP",
          "        RET",
          "RDEEP:  LCALL   REC",
          "        RET",
          "end;",
          "",
          "procedure Start; {*ASSEMBLER}",
          "begin",
          "        MOV     R2,#" + Decimal(static_cast<std::uint64_t>(levels)),
          "        LCALL   REC",
          "        RET",
          "end;",
          "",
          "begin",
          "  Start;",
          "end."};
}

TEST(Budgets, MaxStackFailsARecursionOneLevelTooDeep) {
  // The stand-in compiler's program sets SP to 2F; the call of Start and
  // five of Rec take it to 3B.
  struct Case {
    int levels;
    int status;
    std::string line;
  };
  const Case cases[] = {
      {5, 0, "merrow-cli: the stack reached 0x3B (internal RAM ends at 0x7F)\n"},
      {6, 1, "merrow-cli: the stack reached 0x3D, above --max-stack 0x3B\n"},
  };
  for (const Case& c : cases) {
    test::LineProject project("deep", Recursion(c.levels));
    test::ProgramResult result =
        project.Cli({"--chip", "8051", "--max-stack", "0x3B", "simulate", "deep.p80"});
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.line), std::string::npos) << result.err;
  }
}

TEST(Budgets, MaxCyclesHoldsTheRunToTheSimulatorsOwnCount) {
  test::LineProject project("deep", Recursion(5));
  // 468 clock cycles, as s51's state report counts them.
  test::ProgramResult within = project.Cli({"--max-cycles", "468", "simulate", "deep.p80"});
  EXPECT_EQ(within.status, 0) << within.err;
  EXPECT_NE(within.err.find(", 468 clock cycles\n"), std::string::npos) << within.err;
  test::ProgramResult over = project.Cli({"--max-cycles", "467", "simulate", "deep.p80"});
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(
      over.err.find("merrow-cli: the run took 468 clock cycles, more than --max-cycles 467\n"),
      std::string::npos)
      << over.err;
  EXPECT_EQ(project.Cli({"--max-stack", "0x100", "simulate", "deep.p80"}).status, 2);
}

}  // namespace
}  // namespace merrow
