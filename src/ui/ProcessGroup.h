#pragma once

// The group of processes a program the window starts leads, so that Stop
// ends what the program started too: a process group on POSIX systems
// (ProcessGroupPosix.cpp), a job object on Windows (ProcessGroupWin32.cpp).

#include <QProcess>
#include <string>
#include <vector>

namespace merrow {

/// How a process group is ended.
enum class GroupEnd {
  kAskToEnd,  ///< SIGTERM: the programs may tidy up first (Windows has no such request)
  kAtOnce,    ///< SIGKILL
};

/// Makes `process`, whose program is `argv`, lead a group of its own once
/// it starts, that takes every process it starts and ends with the window.
/// On Windows the program gets the command line merrow-cli gives it, so
/// that a batch file gets its arguments as cmd reads them.
void LeadOwnProcessGroup(QProcess& process, const std::vector<std::string>& argv);

/// Ends the group that `process` leads; nothing when it is not running.
void EndProcessGroup(QProcess& process, GroupEnd how);

/// The exit status of a program that was ended at once.
int EndedAtOnceStatus();

}  // namespace merrow
