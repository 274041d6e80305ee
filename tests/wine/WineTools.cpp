/*
 * Tells the wine tests whether they can run, an empty answer meaning yes, and writes their link
 * batch, which names the linker by its path on drive Z:.
 */
#include "WineTools.h"

#include "tools/LaunchFile.h"

namespace merrow::test {

std::string WhyNoWine() {
  if (FindProgram("wine").empty())
    return "wine is not installed (scripts/install-deps installs it)";
  if (std::string(FAKE_TANDOR_EXE).empty() || std::string(FAKE_LINK_EXE).empty())
    return "no MinGW-w64 cross compiler built the Windows test doubles (scripts/install-deps "
           "installs g++-mingw-w64-x86-64)";
  return "";
}

std::string WindowsPath(const std::string& path) {
  std::string windows = "Z:";
  for (char c : path) windows += c == '/' ? '\\' : c;
  return windows;
}

std::string LinkBatch(const std::string& link_options) {
  std::string batch = "@echo off\r\necho linking %1 in %CD%\r\n\"";
  batch.append(WindowsPath(FAKE_LINK_EXE)).append("\" ");
  if (!link_options.empty()) batch.append(link_options).append(" ");
  // %~n1 drops quotes and extension, so the quotes are put back: "my demo.bat" gives "my
  // demo.hex".
  return batch.append("\"%~n1.hex\" \"%~n1.abs\"\r\nexit /b %errorlevel%\r\n");
}

}  // namespace merrow::test
