// Planning and starting programs and opening documents on Windows: a ".exe"
// or ".com" runs directly and a ".bat" or ".cmd" through cmd, never
// through wine;
// anything else is opened with the program the desktop associates with it.

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/FileSystem.h"
#include "common/SystemTextWin32.h"
#include "common/TextRules.h"
#include "tools/LaunchFile.h"
#include "tools/ProgramStartWin32.h"
#include "tools/ToolStart.h"
#include "tools/WindowsProgram.h"

namespace merrow {
namespace {

/// `path` made absolute from the current directory.
std::string AbsolutePath(const std::string& path) {
  std::wstring wide = Wide(path);
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(size);
  return Utf8(full);
}

/// The command interpreter that runs batch files.
std::string CommandInterpreter() {
  const wchar_t* comspec = ::_wgetenv(L"ComSpec");
  if (comspec && *comspec) return Utf8(comspec);
  wchar_t directory[MAX_PATH];
  UINT size = ::GetSystemDirectoryW(directory, MAX_PATH);
  return Utf8(std::wstring_view(directory, size < MAX_PATH ? size : 0)) + "\\cmd.exe";
}

/// The extensions a bare program name is tried with, as Windows' own
/// command interpreter does (PATHEXT).
std::vector<std::string> ProgramExtensions() {
  const char* listed = std::getenv("PATHEXT");
  std::string_view rest = listed && *listed ? listed : ".COM;.EXE;.BAT;.CMD";
  std::vector<std::string> extensions;
  while (!rest.empty()) {
    size_t end = rest.find(';');
    if (end != 0) extensions.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return extensions;
}

/// WindowsProgramExtension's, with a ".cmd" file taken as the batch file
/// it is: cmd runs both alike, and the search for a bare name finds one
/// as PATHEXT lists it (Visual Studio Code's "code" is code.cmd).
std::string ProgramExtension(const std::string& file) {
  std::string extension = WindowsProgramExtension(file);
  if (extension.empty() && file.size() > 4 && LowerCase(file.substr(file.size() - 4)) == ".cmd")
    return "bat";
  return extension;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  const wchar_t* search_path = ::_wgetenv(L"PATH");
  std::string directories = search_path ? Utf8(search_path) : "";
  const bool has_extension = name.find('.') != std::string::npos;
  const std::vector<std::string> extensions = ProgramExtensions();
  std::string_view rest = directories;
  while (!rest.empty()) {
    size_t end = rest.find(';');
    std::string directory(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (directory.empty()) continue;
    std::string candidate = directory + "\\" + name;
    if (has_extension && FileExists(candidate)) return candidate;
    for (const std::string& extension : extensions)
      if (FileExists(candidate + extension)) return candidate + extension;
  }
  return "";
}

/// Why Windows would start no program in `directory`; nothing when it
/// would. A working folder must leave room for its backslash and the end
/// within MAX_PATH, else CreateProcess fails with "file not found", which
/// reads as if the program were missing.
std::optional<std::string> FolderProblem(const std::string& directory) {
  constexpr size_t kLongestFolder = MAX_PATH - 2;
  size_t length = Wide(directory).size();
  if (length <= kLongestFolder) return std::nullopt;
  return "the folder it is to run in is " + std::to_string(length) +
         " characters long; Windows starts no program in a folder longer than " +
         std::to_string(kLongestFolder) + " (move the project to a shorter path)";
}

LaunchPlan PlanLaunch(const LaunchRequest& request, const ProgramFinder&) {
  LaunchPlan plan;
  plan.directory = request.directory;
  if (std::optional<std::string> problem = FolderProblem(plan.directory)) {
    plan.problem = std::move(problem);
    return plan;
  }
  std::string extension = ProgramExtension(request.file);
  if (InfoOf(request.file).kind == FileKind::kMissing) {
    plan.document = extension.empty();
    plan.problem = std::strerror(errno);
    return plan;
  }
  // Resolved here, before the program starts in its working directory, so
  // that the file started is the one the caller looked at.
  std::string file = AbsolutePath(request.file);
  if (extension == "bat") {
    std::vector<std::string> line = ProgramArguments({file}, request);
    if (std::optional<std::string> problem = BatchPercentProblem(line)) {
      plan.problem = std::move(problem);
      return plan;
    }
    line.insert(line.begin(), {CommandInterpreter(), "/d", "/s", "/c"});
    plan.argv = std::move(line);
  } else if (!extension.empty()) {
    if (ReadWindowsImage(file, extension == "com") == WindowsImage::kDos)
      plan.problem = NamePart(request.file) +
                     " is a DOS program, which Windows cannot run (DOSBox can: see the user guide)";
    else
      plan.argv = ProgramArguments({file}, request);
  } else {
    plan.document = true;
    plan.argv = {file};
  }
  return plan;
}

void LaunchFile(const LaunchRequest& request, ProcessingLog& log) {
  LaunchPlan plan = PlanLaunch(request);
  if (plan.problem) {
    log.Append((plan.document ? "Unable to open " : "Unable to start ") + request.file + ": " +
               *plan.problem);
    return;
  }
  if (plan.document) {
    std::wstring directory = Wide(plan.directory);
    auto opened = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", Wide(plan.argv[0]).c_str(), nullptr,
                        directory.empty() ? nullptr : directory.c_str(), SW_SHOWNORMAL));
    if (opened <= 32) log.Append("Unable to open " + request.file + ": no program opens it");
    return;
  }
  // A console of its own, so that it outlives this process's.
  PROCESS_INFORMATION started;
  if (!StartSuspended(plan, CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, {}, started)) {
    log.Append(CannotStartText(request.file, std::strerror(errno)));
    return;
  }
  ::ResumeThread(started.hThread);
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
}

}  // namespace merrow
