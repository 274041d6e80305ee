#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "tools/LaunchFile.h"

namespace merrow {

/// How a program run in the foreground ended.
struct ForegroundResult {
  /// The program's exit status; 128 + the signal's number when a signal
  /// ended it; 1 when it could not be started or ran past its time.
  int status = 0;
  /// Why the program did not start or did not exit by itself; empty when it
  /// ran and exited.
  std::string problem;
  /// SIGINT, SIGTERM or SIGHUP when this process got one while it waited:
  /// the signal was passed on to the program, and the caller is to end as
  /// that signal bids. 0 when none came.
  int ending_signal = 0;
};

/// Called with the plan right before the program starts, so that a front end
/// can show the command.
using AnnounceRun = std::function<void(const LaunchPlan& plan)>;

/// How long a program that runs past its time has between SIGTERM and
/// SIGKILL.
inline constexpr std::chrono::seconds kGracePeriod{3};

/// Starts `request` as PlanLaunch plans it, as a child in a process group
/// of its own that shares this process's standard input, output and error
/// (and the terminal, when this process has it), and waits for it to end.
/// SIGINT, SIGTERM and SIGHUP that this process gets meanwhile go to the
/// program's group. With a `timeout`, a program still running then gets
/// SIGTERM, and SIGKILL kGracePeriod later. A document is not started: a run
/// in the foreground wants a program that ends and reports how, not a viewer.
ForegroundResult RunInForeground(const LaunchRequest& request, const AnnounceRun& announce = {},
                                 std::optional<std::chrono::milliseconds> timeout = std::nullopt);

}  // namespace merrow
