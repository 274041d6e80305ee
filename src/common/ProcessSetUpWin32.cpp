// The process set-up on Windows.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "common/ProcessSetUp.h"
#include "common/ReplacementFile.h"
#include "common/SystemTextWin32.h"

namespace merrow {
namespace {

/// 128 + SIGINT, the status of a run that Ctrl-C ended on Linux.
constexpr UINT kEndedStatus = 130;

/// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI EndByConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      RemoveUnfinishedFiles();
      ::ExitProcess(kEndedStatus);
    default:
      return FALSE;
  }
}

}  // namespace

void SetUpProcess() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  // A missing drive or a crash is reported as a failure, never in a box
  // that waits for a click.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  ::SetConsoleCtrlHandler(EndByConsoleEvent, TRUE);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace merrow
