#pragma once

// Starting a planned program on Windows, for both the detached start and
// the waited-for run. Only the Windows files of this folder include it.

#include <windows.h>

#include <string>
#include <vector>

#include "tools/LaunchFile.h"

namespace merrow {

/// The command line that hands `argv` to a program as it reads its command
/// line (the C library's rules: blanks and quotes quoted, backslashes before
/// a quote doubled). A batch run by `cmd /d /s /c` gets the rest of its line
/// in one more pair of quotes, which /s takes off again, so that cmd keeps
/// the quoted batch path and arguments as they stand.
std::wstring CommandLineOf(const std::vector<std::string>& argv);

/// The environment block of a program that gets `additions` ("NAME=value")
/// beside this process's own variables; empty when there are none (the
/// program then inherits this process's).
std::wstring EnvironmentBlock(const std::vector<std::string>& additions);

/// Where the program's standard handles come from; this process's own
/// where null.
struct StandardHandles {
  HANDLE output = nullptr;
  HANDLE error = nullptr;
  HANDLE input = nullptr;
};

/// Starts `plan` (its argv not empty) in its directory, suspended, with
/// `flags` added to CreateProcessW's; false with errno set when it could
/// not start. The caller resumes its thread and closes both handles.
bool StartSuspended(const LaunchPlan& plan, DWORD flags, StandardHandles handles,
                    PROCESS_INFORMATION& started);

}  // namespace merrow
