#pragma once

#include <string>

#include "common/Clock.h"
#include "common/ProcessingLog.h"
#include "project/RunState.h"

namespace merrow {

/// One pre-processing run: clears the log, reads the project source once and
/// writes the compiler source, the string data file and, when an assembler
/// procedure needs it, the inline assembler file. A missing source is
/// reported to `messages` and nothing is opened, and so is an output that
/// would replace the source or is no regular file. The outputs are written
/// as new files and take the place of the old ones together once all are
/// written and closed. Failures are raised; the old outputs then stay as
/// they were, no new file is left, and `state` keeps what it had then. True
/// when the run went through to its end.
bool PreProcess(const std::string& project_path, RunState& state, ProcessingLog& log,
                MessageSink& messages, Clock& clock);

/// Rebuilds ProcNames, IlaMade and the string table's addresses by reading the source as a
/// pre-processing run does, writing no file and logging nothing. For a process that post-processes
/// without having pre-processed. A missing source gives an empty list; a source the run would fail
/// on keeps what was found up to there.
void ScanRunState(const std::string& project_path, RunState& state);

/// The message shown when no file exists at the project path.
inline constexpr const char* kProjectNotFoundMessage =
    "Project (.p80) file not found! - Double click on Project label to select a project.";

}  // namespace merrow
