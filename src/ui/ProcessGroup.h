#pragma once

// The process group a tool the window starts leads, so that Stop ends what
// the tool started too. The window is built for POSIX systems only; the
// system calls are in ProcessGroupPosix.cpp.

namespace merrow {

/// How a process group is ended.
enum class GroupEnd {
  kAskToEnd,  ///< SIGTERM: the programs may tidy up first
  kAtOnce,    ///< SIGKILL
};

/// In the child, before the program runs: lead a process group of its own,
/// and end with the window.
void LeadOwnProcessGroup();

/// Ends the group that the process `leader` leads; nothing for no process.
void EndProcessGroup(long long leader, GroupEnd how);

/// The exit status a shell gives a program that was ended at once.
int EndedAtOnceStatus();

}  // namespace merrow
