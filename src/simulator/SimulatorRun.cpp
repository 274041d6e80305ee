/*
 * Looks simulated chips up in their table, by exact name or by chip; a name that is not there
 * gives nothing, not a default.
 */
#include "simulator/SimulatorRun.h"

namespace merrow {

std::optional<SimulatedChip> ParseSimulatedChip(std::string_view name) {
  for (const SimulatedChipType& type : kSimulatedChips)
    if (name == type.name) return type.chip;
  return std::nullopt;
}

const SimulatedChipType& ChipType(SimulatedChip chip) {
  for (const SimulatedChipType& type : kSimulatedChips)
    if (type.chip == chip) return type;
  return kSimulatedChips[0];  // every chip is in the table
}

}  // namespace merrow
