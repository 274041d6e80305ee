/*
 * Words a run's stack depth and checks its clock cycles and stack against optional limits, each on
 * its own, so one run can give two problems, cycles first.
 */
#include "simulator/RunBudget.h"

#include "common/TextRules.h"
#include "memory/MapText.h"

namespace merrow {
namespace {

std::string HexByte(std::uint32_t value) { return "0x" + Hex2(value); }

}  // namespace

std::string StackText(std::uint32_t deepest, std::uint64_t ram_size) {
  std::string end = HexByte(static_cast<std::uint32_t>(ram_size - 1));
  // With 128 bytes of RAM the last address is 0x7F, so a depth of 0x80 is already past the end.
  if (deepest >= ram_size)
    return "the stack reached " + HexByte(deepest) + ", past the end of internal RAM at " + end;
  return "the stack reached " + HexByte(deepest) + " (internal RAM ends at " + end + ")";
}

std::vector<std::string> BudgetProblems(const SimulationOutcome& outcome, const RunBudget& budget) {
  std::vector<std::string> problems;
  // A limit is the highest value allowed: a run that takes exactly max_cycles passes, and so does
  // a stack that just reaches max_stack.
  if (budget.max_cycles && outcome.clocks > *budget.max_cycles)
    problems.push_back("the run took " + GroupedDecimal(outcome.clocks) +
                       " clock cycles, more than --max-cycles " +
                       GroupedDecimal(*budget.max_cycles));
  if (budget.max_stack) {
    if (!outcome.deepest_stack)
      problems.push_back("the simulator did not say how deep the stack went, so --max-stack " +
                         HexByte(*budget.max_stack) + " could not be checked");
    else if (*outcome.deepest_stack > *budget.max_stack)
      problems.push_back("the stack reached " + HexByte(*outcome.deepest_stack) +
                         ", above --max-stack " + HexByte(*budget.max_stack));
  }
  return problems;
}

}  // namespace merrow
