#pragma once

#include <optional>
#include <string>

#include "board/Board.h"
#include "tools/ToolLaunches.h"

namespace merrow {

/// Why the project's program is not ready to go onto a chip: NAME.hex is
/// missing, or older than NAME.a80 (the final assembler source it is made
/// from), said as "demo.hex is older than demo.a80: build first (HINT)",
/// with `build_hint` saying how. Nothing when it is ready.
std::optional<std::string> UnbuiltProgram(const std::string& project_path,
                                          const std::string& build_hint);

/// Program Chip for both front ends: the checks, then the launch of the
/// board's programmer on the project's HEX file, in the project's folder.
/// Refused with a message, and nothing started, when the project is missing,
/// when the program is not built (UnbuiltProgram), when its memory map shows
/// a problem on the board's chip ("the program does not fit the AT89S52:
/// …"), or when the board's programmer command cannot be started as it
/// stands (ProgrammerLaunch). Raises what reading the board and the HEX
/// file raise.
ToolLaunch ProgramChipLaunch(const std::string& project_path, const Board& board,
                             const std::string& build_hint);

}  // namespace merrow
