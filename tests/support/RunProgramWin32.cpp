// Running a program for a test on Windows: CreateProcessW with the core's
// command line and environment block, its output to files.

#include <windows.h>

#include <stdexcept>
#include <string>

#include "common/SystemTextWin32.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "tools/ProgramStartWin32.h"

namespace merrow::test {
namespace {

HANDLE Capture(const std::string& path) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  return ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& directory,
                         const std::vector<std::string>& env_overrides) {
  TempDir capture;
  std::string out_path = capture.File("out");
  std::string err_path = capture.File("err");
  HANDLE out = Capture(out_path);
  HANDLE err = Capture(err_path);
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                            OPEN_EXISTING, 0, nullptr);
  std::wstring command_line = CommandLineOf(argv);
  std::wstring environment = EnvironmentBlock(env_overrides);
  std::wstring wide_directory = Wide(directory);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION started = {};
  BOOL ran = ::CreateProcessW(
      nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
      environment.empty() ? nullptr : environment.data(),
      wide_directory.empty() ? nullptr : wide_directory.c_str(), &startup, &started);
  // Read before the handles are closed, which may set it again.
  DWORD start_error = ran ? 0 : ::GetLastError();
  ::CloseHandle(out);
  ::CloseHandle(err);
  ::CloseHandle(in);
  // With the system's error code: under wine on a busy machine a start has
  // been seen to fail now and then, for a reason still to be read.
  if (!ran)
    throw std::runtime_error("cannot start " + argv[0] + " (error " + std::to_string(start_error) +
                             ")");
  ::CloseHandle(started.hThread);
  ::WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(started.hProcess, &code);
  ::CloseHandle(started.hProcess);
  ProgramResult result;
  result.status = code <= 255 ? static_cast<int>(code) : -1;
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}

std::string SettingsFolderEntry(const std::string& folder) { return "APPDATA=" + folder; }

std::string SettingsFileIn(const std::string& folder) { return folder + "\\merrow.ini"; }

}  // namespace merrow::test
