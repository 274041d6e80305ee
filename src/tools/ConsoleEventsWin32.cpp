#include "tools/ConsoleEventsWin32.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace merrow {
namespace {

/// The Ctrl-C or Ctrl-Break that came while a NotedConsoleEvents lived.
std::atomic<int> g_received{0};

BOOL WINAPI NoteConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  g_received = SIGINT;
  return TRUE;
}

}  // namespace

NotedConsoleEvents::NotedConsoleEvents() {
  g_received = 0;
  ::SetConsoleCtrlHandler(NoteConsoleEvent, TRUE);
}

NotedConsoleEvents::~NotedConsoleEvents() { ::SetConsoleCtrlHandler(NoteConsoleEvent, FALSE); }

int NotedConsoleEvents::Received() { return g_received; }

}  // namespace merrow
