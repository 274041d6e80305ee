#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/ProcessingLog.h"
#include "memory/MemoryMap.h"
#include "project/RunState.h"

namespace merrow {

/// The map of the project's built program (NAME.hex), with the string table
/// where `state` says pre-processing laid it down. A missing program file
/// is reported to `messages`; nothing then. A note says so when the program
/// is not current (ProgramFreshness). Raises what ReadIntelHex raises.
std::optional<MemoryMap> MapProgram(const std::string& project_path, const RunState& state,
                                    std::uint64_t code_size, MessageSink& messages);

/// The map of the project's built program, with the string table where
/// pre-processing the source finds it, for a process that has not
/// pre-processed it itself. A missing source shows the missing-project
/// message, and MapProgram's own messages are shown too: nothing then.
std::optional<MemoryMap> MapProjectProgram(const std::string& project_path, std::uint64_t code_size,
                                           MessageSink& messages);

}  // namespace merrow
