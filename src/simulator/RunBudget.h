#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulator/SimulatorSession.h"

namespace merrow {

/// What a run may cost at the most, for a test in CI: the clock cycles and
/// the deepest the stack pointer may go.
struct RunBudget {
  std::optional<std::uint64_t> max_cycles;
  std::optional<std::uint32_t> max_stack;
};

/// "the stack reached 0x2F (internal RAM ends at 0x7F)", for a chip with
/// `ram_size` bytes of internal RAM; past its end, the line says so.
std::string StackText(std::uint32_t deepest, std::uint64_t ram_size);

/// For each figure of `outcome` past `budget`, the line that names the
/// figure and the budget; empty when it kept to it. A budget for a figure
/// the run did not report is a problem too: it cannot be checked.
std::vector<std::string> BudgetProblems(const SimulationOutcome& outcome, const RunBudget& budget);

}  // namespace merrow
