#pragma once

#include <cstdint>

#include "board/Board.h"

namespace merrow {

/// The chip's program memory on `board`: the first source (the command
/// line, the board file, the settings store) that gives a CodeSize or a
/// chip says it, its CodeSize before its chip's; else the CodeSize default.
/// Raises a failure naming the setting and the file when a CodeSize text
/// is not a size, and ChosenChip's failure for an unknown chip.
std::uint64_t BoardCodeSize(const Board& board);

}  // namespace merrow
