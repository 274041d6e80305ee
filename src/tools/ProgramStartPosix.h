#pragma once

// Starting a planned program in a child process on POSIX systems, for both
// the detached start of the window and the waited-for run of the command
// line. Only the POSIX files of this folder include it.

#include <sys/types.h>

#include <optional>
#include <string>

#include "tools/LaunchFile.h"

namespace merrow {

/// Why a child did not become the planned program.
struct StartFailure {
  enum Stage : int { kEnterDirectory, kStart } stage;
  int error;  // the errno value of the call that failed
};

/// How a started program stands to this process.
enum class StartMode {
  /// In a session of its own, standard input from /dev/null, adopted by
  /// init: never waited for and never our zombie.
  kDetached,
  /// Our own child, in a process group of its own (its id is the child's),
  /// with our standard streams; the caller waits for it.
  kForeground,
};

/// A program just started: its process id (kForeground only) or why it did
/// not start.
struct StartedProgram {
  pid_t pid = -1;
  std::optional<StartFailure> failure;
};

/// Where a foreground program's standard output and error go, and where
/// its standard input comes from: these descriptors, or this process's own
/// ones where -1.
struct OutputStreams {
  int out = -1;
  int err = -1;
  int in = -1;
};

/// Starts `plan` (its argv not empty) in its directory, never through a
/// shell, and returns once the program runs or has failed to start.
StartedProgram StartProgram(const LaunchPlan& plan, StartMode mode, OutputStreams streams = {});

/// True once the child `pid` has ended; it stays to be waited for.
bool HasEnded(pid_t pid);

/// The line that reports a request that did not start: "Unable to start
/// FILE: REASON" ("Unable to open" for a document), the reason being the
/// plan's problem or, when given, the child's failure (" in DIR" added when
/// the directory could not be entered).
std::string StartProblemText(const LaunchRequest& request, const LaunchPlan& plan,
                             const std::optional<StartFailure>& failure = std::nullopt);

}  // namespace merrow
