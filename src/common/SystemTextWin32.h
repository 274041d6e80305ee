#pragma once

// What the Windows halves share: file names are UTF-8 bytes inside and wide
// characters at the system's calls, and the system's error codes are given
// as the C library's errno values, so that failures read as on Linux. Only
// the Windows files include it.

#include <windows.h>

#include <string>
#include <string_view>

namespace merrow {

/// `text` (UTF-8) in the system's wide characters.
std::wstring Wide(std::string_view text);
/// `text` in UTF-8.
std::string Utf8(std::wstring_view text);

/// The errno value that stands for the system's error `code`.
int ErrnoFromWindowsError(DWORD code);
/// Sets errno from GetLastError(); for a call that failed.
void SetErrnoFromLastError();

}  // namespace merrow
