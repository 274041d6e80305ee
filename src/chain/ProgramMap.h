#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/ProcessingLog.h"
#include "memory/MemoryMap.h"

namespace merrow {

/// The map of the project's built program, with the string table where
/// pre-processing the source finds it, for a process that has not
/// pre-processed it itself. A missing source shows the missing-project
/// message, and MapProgram's own messages are shown too: nothing then.
std::optional<MemoryMap> MapProjectProgram(const std::string& project_path, std::uint64_t code_size,
                                           MessageSink& messages);

}  // namespace merrow
