#pragma once

// The signals that end a run on POSIX systems. Only the POSIX files include
// it.

#include <signal.h>

namespace merrow {

/// The signals that end a run, as SetUpProcess handles them.
inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace merrow
