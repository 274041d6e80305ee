#pragma once

#include <signal.h>

namespace merrow {

/// What a front end does first, before it opens any file:
/// - descriptors 0, 1 and 2 that are closed are opened on /dev/null, so that
///   no file opened later gets one of those numbers and the log or a
///   message lands in an output;
/// - SIGPIPE and SIGXFSZ are ignored: a log pipe that nobody reads and a
///   file-size limit make a write fail, which the run reports, instead of
///   ending the process in the middle of it;
/// - SIGINT, SIGTERM and SIGHUP remove the new files that have not taken
///   their old ones' place yet (RemoveUnfinishedFiles), then end the
///   process with exit status 128 + the signal.
/// Programs it starts get the default dispositions back (ProgramStart).
void SetUpProcess();

/// The signals that end a run, as SetUpProcess handles them.
inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace merrow
