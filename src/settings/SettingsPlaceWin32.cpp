// Where the settings file is on Windows.

#include <windows.h>

#include <cstdlib>

#include "common/SystemTextWin32.h"
#include "settings/Settings.h"

namespace merrow {
namespace {

std::string InDirectory(const std::string& directory) {
  return directory + "\\" + Settings::kFileName;
}

}  // namespace

std::string Settings::DefaultFilePath() {
  const wchar_t* app_data = ::_wgetenv(L"APPDATA");
  // An unset or empty APPDATA leaves the current directory: ".\merrow.ini".
  return InDirectory(app_data && *app_data ? Utf8(app_data) : ".");
}

std::string_view Settings::DefaultFolderText() { return "%APPDATA%"; }

std::optional<std::string> Settings::DefaultStartFilePath() {
  wchar_t directory[MAX_PATH];
  UINT size = ::GetWindowsDirectoryW(directory, MAX_PATH);
  // The call gives 0 on failure and the size needed when the buffer is too small; on success the
  // size leaves out the terminating null, as the view needs.
  if (size == 0 || size >= MAX_PATH) return std::nullopt;
  return InDirectory(Utf8(std::wstring_view(directory, size)));
}

}  // namespace merrow
