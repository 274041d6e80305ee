#include "chain/BoardSimulation.h"

#include <string>

#include "common/Failure.h"
#include "simulator/SimulatorUnits.h"

namespace merrow {

std::optional<SimulatedChip> BoardSimulatedChip(const Board& board) {
  const Chip* chip = board.ChosenChip();
  if (!chip) return std::nullopt;
  // The chip table names only types the simulator has.
  return ParseSimulatedChip(chip->simulator_type);
}

std::optional<std::uint64_t> BoardClockHz(const Board& board) {
  BoardValue clock = board.Value(BoardItem::kClock);
  if (clock.source == BoardSource::kDefault) return std::nullopt;
  if (std::optional<std::uint64_t> hz = ParseClockFrequency(clock.text)) return hz;
  throw Failure("The crystal Clock=" + clock.text + " " + clock.Place() + " is not " +
                kClockFrequencyForms);
}

}  // namespace merrow
