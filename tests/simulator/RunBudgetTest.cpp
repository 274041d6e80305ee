/*
 * Checks the messages about a run's stack depth and clock cycles, and which of them BudgetProblems
 * returns for a given outcome and budget. A limit that is not set is not checked.
 */
#include <gtest/gtest.h>

#include "simulator/RunBudget.h"

namespace merrow {
namespace {

TEST(RunBudget, SaysTheStackAgainstTheChipsRam) {
  // The size is a count of bytes, so 128 bytes end at address 0x7F, and reaching 0x7F itself is
  // still inside.
  EXPECT_EQ(StackText(0x2F, 128), "the stack reached 0x2F (internal RAM ends at 0x7F)");
  EXPECT_EQ(StackText(0x7F, 128), "the stack reached 0x7F (internal RAM ends at 0x7F)");
  // An 8051's pushes above 7F go nowhere.
  EXPECT_EQ(StackText(0x81, 128), "the stack reached 0x81, past the end of internal RAM at 0x7F");
}

TEST(RunBudget, NamesEachFigurePastItsBudget) {
  SimulationOutcome outcome;
  outcome.clocks = 1'000'001;
  outcome.deepest_stack = 0x61;
  const struct {
    RunBudget budget;
    std::vector<std::string> problems;
  } cases[] = {
      {{}, {}},
      {{1'000'001, 0x61}, {}},
      {{1'000'000, 0x60},
       {"the run took 1,000,001 clock cycles, more than --max-cycles 1,000,000",
        "the stack reached 0x61, above --max-stack 0x60"}},
  };
  // A figure equal to its limit passes; one more than the limit is a problem.
  for (const auto& c : cases) EXPECT_EQ(BudgetProblems(outcome, c.budget), c.problems);
  // An unknown depth must be reported, not pass as within the limit.
  outcome.deepest_stack.reset();
  EXPECT_EQ(BudgetProblems(outcome, {std::nullopt, 0x60}),
            std::vector<std::string>{"the simulator did not say how deep the stack went, so "
                                     "--max-stack 0x60 could not be checked"});
}

}  // namespace
}  // namespace merrow
