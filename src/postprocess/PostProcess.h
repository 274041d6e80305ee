#pragma once

#include <string>

#include "common/ProcessingLog.h"
#include "project/RunState.h"

namespace merrow {

/// One post-processing run on the project's derived files; uses and then discards state.ProcNames
/// (kept when the run fails). Raises Failure on file failures; shows the refusal message through
/// `messages` when the .a80 would be the project source.
void PostProcess(const std::string& project_path, RunState& state, ProcessingLog& log,
                 MessageSink& messages);

/// Logged after a run whose compiler output held no END line: the string
/// data had nowhere to go.
inline constexpr const char* kNoEndLineError =
    "Error - No END line in the compiler output, string data not included";

}  // namespace merrow
