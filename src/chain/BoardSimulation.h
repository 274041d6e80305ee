#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "board/Board.h"
#include "simulator/SimulatorRun.h"

namespace merrow {

/// The simulator's run of the project's built program (NAME.hex) on
/// `board`: the simulator type of the board's chip (an 8052 when the board
/// names none) and its crystal (11.0592 MHz when it gives none), for
/// `limit` of simulated time, with `serial_input` to receive. Raises a
/// failure naming the place when the crystal is not a frequency, and
/// ChosenChip's failure for an unknown chip.
SimulatorRun BoardSimulatorRun(const std::string& project_path, const Board& board,
                               std::chrono::nanoseconds limit, std::string serial_input);

/// What a simulation on `board` says once before it runs: the chip's
/// TimingNote when its core is not the classic one the simulator models;
/// nothing for a classic chip or a board without a chip. Raises
/// ChosenChip's failure for an unknown chip.
std::optional<std::string> BoardTimingNote(const Board& board);

}  // namespace merrow
