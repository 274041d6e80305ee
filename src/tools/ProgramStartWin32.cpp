// Starting a planned program with CreateProcessW: never through a shell
// (a batch goes to cmd, as Windows itself starts one), file names as wide
// characters at the call.

#include "tools/ProgramStartWin32.h"

#include <algorithm>

#include "common/SystemTextWin32.h"

namespace merrow {
namespace {

/// One argument as a program reads it back from its command line.
std::string Quoted(const std::string& argument) {
  // An empty argument is quoted as well, since without quotes it would vanish from the command
  // line and shift the ones after it.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  // Counts a run of backslashes not yet written, because how many to write depends on what
  // follows. Before an ordinary character they stand as they are; before a quote, n of them become
  // 2n + 1. So a\"b, with one backslash, is written as "a\\\"b".
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');  // before the closing quote
  return quoted + "\"";
}

/// Characters that cmd reads as its own outside quotes.
constexpr const char* kCmdSpecial = " \t\"&|<>^(),;=";

// Unlike Quoted, this leaves backslashes undoubled and only wraps the argument, which suits the
// part of the line that cmd itself reads.
std::string CmdQuoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(kCmdSpecial) == std::string::npos)
    return argument;
  return "\"" + argument + "\"";
}

// More than four entries are required, so that something to run follows /c.
bool IsCmdBatchRun(const std::vector<std::string>& argv) {
  return argv.size() > 4 && argv[1] == "/d" && argv[2] == "/s" && argv[3] == "/c";
}

// Sets the flag on the handle itself, not on a duplicate; null and invalid handles pass through
// unchanged.
HANDLE Inheritable(HANDLE handle) {
  if (handle && handle != INVALID_HANDLE_VALUE)
    ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

}  // namespace

std::wstring CommandLineOf(const std::vector<std::string>& argv) {
  std::string line;
  // Index of the first argument that cmd reads by its own rules. For cmd /d /s /c with C:\a
  // b\x.bat and one, it is 4, and the line ends in ""C:\a b\x.bat" one". Otherwise it equals the
  // argument count, so neither extra quote is written.
  size_t own = IsCmdBatchRun(argv) ? 4 : argv.size();
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i > 0) line += ' ';
    if (i == own) line += '"';
    line += i < own ? Quoted(argv[i]) : CmdQuoted(argv[i]);
  }
  if (own < argv.size()) line += '"';
  return Wide(line);
}

std::wstring EnvironmentBlock(const std::vector<std::string>& additions) {
  if (additions.empty()) return {};
  // The search for "=" starts at index 1 because Windows keeps entries whose names begin with "=",
  // such as =C:=C:\dir, whose name is =C:.
  auto name_of = [](std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); };
  std::vector<std::wstring> added;
  for (const std::string& entry : additions) added.push_back(Wide(entry));
  std::wstring block;
  wchar_t* own = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = own; entry && *entry; entry += std::wcslen(entry) + 1) {
    std::wstring_view name = name_of(entry);
    // Windows ignores case in variable names, so an added PATH= has to displace an inherited
    // Path=.
    bool replaced = std::any_of(added.begin(), added.end(), [&](const std::wstring& addition) {
      return ::_wcsicmp(std::wstring(name_of(addition)).c_str(), std::wstring(name).c_str()) == 0;
    });
    if (!replaced) block.append(entry).push_back(L'\0');
  }
  if (own) ::FreeEnvironmentStringsW(own);
  for (const std::wstring& entry : added) block.append(entry).push_back(L'\0');
  // A second null after the last entry's own marks the end of the block.
  block.push_back(L'\0');
  return block;
}

bool StartSuspended(const LaunchPlan& plan, DWORD flags, StandardHandles handles,
                    PROCESS_INFORMATION& started) {
  std::wstring application = Wide(plan.argv[0]);
  // Kept in a local, non-const string because CreateProcessW may write into the command line
  // buffer.
  std::wstring command_line = CommandLineOf(plan.argv);
  std::wstring environment = EnvironmentBlock(plan.environment);
  std::wstring directory = Wide(plan.directory);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(handles.input ? handles.input : ::GetStdHandle(STD_INPUT_HANDLE));
  startup.hStdOutput =
      Inheritable(handles.output ? handles.output : ::GetStdHandle(STD_OUTPUT_HANDLE));
  startup.hStdError = Inheritable(handles.error ? handles.error : ::GetStdHandle(STD_ERROR_HANDLE));
  started = {};
  if (::CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       flags | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                       environment.empty() ? nullptr : environment.data(),
                       directory.empty() ? nullptr : directory.c_str(), &startup, &started))
    return true;
  // Reads the error of CreateProcessW, so no other system call may come between them.
  SetErrnoFromLastError();
  return false;
}

}  // namespace merrow
