#pragma once

#include <optional>
#include <string>

#include "board/Board.h"
#include "tools/ToolLaunches.h"

namespace merrow {

/// Program Chip for both front ends: the checks, then the launch of the
/// board's programmer on the project's HEX file, in the project's folder.
/// Refused with a message, and nothing started, when the project is missing,
/// when the program is not current (StaleProgram), when its memory map shows
/// a problem on the board's chip ("the program does not fit the AT89S52:
/// …"), or when the board's programmer command cannot be started as it
/// stands (ProgrammerLaunch). Raises what reading the board and the HEX
/// file raise.
ToolLaunch ProgramChipLaunch(const std::string& project_path, const Board& board,
                             const std::string& build_hint);

}  // namespace merrow
