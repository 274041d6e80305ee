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
/// stands (ProgrammerLaunch). When it is ready, what the command takes
/// besides the HEX file is made in the project's folder: NAME.bin for %b
/// (the binary image, made anew), and the avrdude part file that the
/// command names, when it is not there yet. Raises what reading the board
/// and the HEX file raise, and the failure of writing those files.
ToolLaunch ProgramChipLaunch(const std::string& project_path, const Board& board,
                             const std::string& build_hint);

}  // namespace merrow
