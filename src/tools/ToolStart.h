#pragma once

#include <optional>
#include <string>

#include "tools/LaunchFile.h"
#include "tools/ToolLaunches.h"

namespace merrow {

/// How a tool is to start: the one answer that the window's buttons, its
/// build, merrow-cli and the desktop launcher act on.
struct ToolStart {
  enum Kind {
    kReady,        // `plan` says how to start it
    kRefused,      // the check before the start failed: `message` is the launch's
    kNotAProgram,  // a document, never opened as a tool: `message` says so
    kCannotStart,  // `message` is the line that says why ("Unable to start FILE: REASON")
  };
  Kind kind = kReady;
  /// As PlanLaunch made it; empty for a refused launch.
  LaunchPlan plan;
  std::string message;
};

/// "Unable to start FILE: REASON".
std::string CannotStartText(const std::string& file, const std::string& reason);

/// Decides how `request` starts as a program, planned by PlanLaunch. A file
/// that cannot be planned (it is missing, say) cannot start, even when it
/// would be a document.
ToolStart DecideToolStart(const LaunchRequest& request,
                          const ProgramFinder& find_program = FindProgram);

/// Why `start` of `request` is no program to run in the foreground, where
/// a document is not opened either: its message, or "Unable to start FILE:
/// not an executable program" for a document; nothing when it is ready.
std::optional<std::string> ForegroundStartProblem(const ToolStart& start,
                                                  const LaunchRequest& request);

/// The same for a tool button's launch, refused when its check failed.
ToolStart DecideToolStart(const ToolLaunch& launch,
                          const ProgramFinder& find_program = FindProgram);

}  // namespace merrow
