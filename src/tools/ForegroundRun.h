#pragma once

#include <functional>
#include <string>

#include "tools/LaunchFile.h"

namespace merrow {

/// How a program run in the foreground ended.
struct ForegroundResult {
  /// The program's exit status; 128 + the signal's number when a signal
  /// ended it; 1 when it could not be started.
  int status = 0;
  /// Why the program did not start or did not exit by itself; empty when it
  /// ran and exited.
  std::string problem;
};

/// Called with the plan right before the program starts, so that a front end
/// can show the command.
using AnnounceRun = std::function<void(const LaunchPlan& plan)>;

/// Starts `request` as PlanLaunch plans it, as a child that shares this
/// process's standard input, output and error, and waits for it to end. A
/// document is not started: a run in the foreground wants a program that
/// ends and reports how, not a viewer.
ForegroundResult RunInForeground(const LaunchRequest& request, const AnnounceRun& announce = {});

}  // namespace merrow
