#pragma once

#include <cstdint>
#include <optional>

#include "board/Board.h"
#include "simulator/SimulatorRun.h"

namespace merrow {

/// The simulator's chip type for the chip the board names; nothing when no
/// source names one. Raises ChosenChip's failure for an unknown chip.
std::optional<SimulatedChip> BoardSimulatedChip(const Board& board);

/// The board's crystal in hertz; nothing when no source gives a Clock.
/// Raises a failure naming the place when its text is not a frequency.
std::optional<std::uint64_t> BoardClockHz(const Board& board);

}  // namespace merrow
