#pragma once

// Ctrl-C on Windows while a program of ours runs in the foreground. Only
// the Windows files include it.

namespace merrow {

/// While it lives, Ctrl-C and Ctrl-Break do not end this process: they are
/// noted, so that the run can end its program and clean up first.
class NotedConsoleEvents {
 public:
  NotedConsoleEvents();
  ~NotedConsoleEvents();
  NotedConsoleEvents(const NotedConsoleEvents&) = delete;
  NotedConsoleEvents& operator=(const NotedConsoleEvents&) = delete;

  /// SIGINT once one came, else 0.
  static int Received();
};

}  // namespace merrow
