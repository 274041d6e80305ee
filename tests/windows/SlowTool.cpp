// SLOW-TOOL.EXE: a test double for a tool that hangs, and whose child hangs
// too, for the tests of --timeout on Windows.
//
//   SLOW-TOOL PID-FILE [ANYTHING...]
//
// Starts itself again as a child (with "child" as its only argument), writes
// the child's process number to PID-FILE, then sleeps for a minute; the
// child sleeps for a minute too.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "child") {
    ::Sleep(60000);
    return 0;
  }
  if (argc < 2) return 2;
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command_line = L"\"" + std::wstring(self) + L"\" child";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child;
  if (!::CreateProcessW(self, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &child))
    return 3;
  std::FILE* pid_file = std::fopen(argv[1], "w");
  if (!pid_file) return 4;
  std::fprintf(pid_file, "%lu\n", static_cast<unsigned long>(child.dwProcessId));
  std::fclose(pid_file);
  std::printf("SLOW-TOOL: started child %lu\n", static_cast<unsigned long>(child.dwProcessId));
  std::fflush(stdout);
  ::Sleep(60000);
  return 0;
}
