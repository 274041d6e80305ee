#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/LaunchFile.h"
#include "tools/LineRelay.h"

namespace merrow {

/// How a program run in the foreground ended.
struct ForegroundResult {
  /// The program's exit status; 128 + the signal's number when a signal
  /// ended it; 1 when it could not be started or ran past its time.
  int status = 0;
  /// Why the program did not start or did not exit by itself; nothing when it
  /// ran and exited.
  std::optional<std::string> problem;
  /// SIGINT, SIGTERM or SIGHUP when this process got one while it waited:
  /// the signal was passed on to the program, and the caller is to end as
  /// that signal bids. 0 when none came.
  int ending_signal = 0;
  /// errno of the first failure to pass the program's output on to this
  /// process's standard output (a full disk, a closed pipe); what came
  /// after it was read and dropped. 0 when all of it went on.
  int output_error = 0;
  /// The same for its error output and this process's standard error.
  int error_output_error = 0;
};

/// Called with the plan right before the program starts, so that a front end
/// can show the command.
using AnnounceRun = std::function<void(const LaunchPlan& plan)>;

/// Reads each line a program wrote to its standard output or error, once
/// the line has been passed on, and gives what to write after it on the
/// same stream (a line without its end), or nothing.
using AnnotateLine = std::function<std::optional<std::string>(std::string_view line)>;

/// How long a program that runs past its time has between SIGTERM and
/// SIGKILL.
inline constexpr std::chrono::seconds kGracePeriod{3};

/// Starts `request` as PlanLaunch plans it, as a child in a process group
/// of its own that shares this process's standard input, output and error
/// (and the terminal, when this process has it), and waits for it to end.
/// SIGINT, SIGTERM and SIGHUP that this process gets meanwhile go to the
/// program's group. With a `timeout`, a program still running then gets
/// SIGTERM, and SIGKILL kGracePeriod later. With `annotate`, the program's
/// output and error reach this process's own through pipes, passed on as
/// they come, and each line is annotated once it has ended; once the
/// program has ended, what its output holds then is passed on and no more
/// (a process it left behind may write on). A document is
/// not started: a run in the foreground wants a program that ends and
/// reports how, not a viewer.
ForegroundResult RunInForeground(const LaunchRequest& request, const AnnounceRun& announce = {},
                                 std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                                 const AnnotateLine& annotate = {});

// What both halves (ForegroundRunPosix.cpp, ForegroundRunWin32.cpp) share.

/// A relay that passes a program's bytes on through `pass_on` and writes
/// the annotation of each line it has read whole after it, on a line of its
/// own.
LineRelay AnnotatingRelay(std::function<void(std::string_view bytes)> pass_on,
                          const AnnotateLine& annotate);

/// "FILE ran longer than the timeout of 0.5 seconds and was ended": the one
/// text of every run that a timeout ended.
std::string TimedOutText(const std::string& file, std::chrono::milliseconds timeout);

/// The result of a program that did not start, for `problem`.
ForegroundResult NotStarted(std::string problem);

/// The result of a run once the program has ended as `ended` says: with
/// the ending signal that came meanwhile, and failed with the problem that
/// says so when it ran past `timeout` and was ended (`in_time` false).
ForegroundResult EndedRun(ForegroundResult ended, int ending_signal, bool in_time,
                          const std::string& file,
                          std::optional<std::chrono::milliseconds> timeout);

}  // namespace merrow
