#pragma once

#include <string>

#include "common/ProcessingLog.h"
#include "project/RunState.h"

namespace merrow {

/// One post-processing run on the project's derived files; uses and then discards state.ProcNames
/// (kept when the run fails). Raises Failure on file failures, and the old .a80 then stays as it
/// was; the new one takes its place only once everything is read, written and closed. Shows the
/// refusal message through `messages`, opening nothing, when the .a80 would be the project
/// source or is no regular file, and when the .a51 is older than the .p51 (equal times pass).
void PostProcess(const std::string& project_path, RunState& state, ProcessingLog& log,
                 MessageSink& messages);

/// Fills the state's line map for the final source by reading the compiler
/// output, the string data and the inline assembler as a post-processing
/// run does, writing no file and logging nothing. For a process that did not
/// post-process itself; uses the state's ProcNames and IlaMade, which a scan
/// of the source rebuilds. Leaves the map empty when a file cannot be read.
void ScanFinalSource(const std::string& project_path, RunState& state);

/// Logged after a run whose compiler output held no END line: the string
/// data had nowhere to go.
inline constexpr const char* kNoEndLineError =
    "Error - No END line in the compiler output, string data not included";

}  // namespace merrow
