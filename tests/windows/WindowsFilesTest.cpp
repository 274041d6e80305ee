// Files on Windows (under wine): an output that another program holds open,
// paths with backslashes and a drive letter, names outside ASCII, and where
// the settings are.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "common/SystemTextWin32.h"
#include "e2e/DemoProject.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ReadFile;

// Sorted, because directory_iterator promises no order: two listings of the same files then
// compare equal with ==. Subfolders are named but not entered.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Three runs of the same command: the first makes demo.p51, the second meets the held file, and
// the third, after the handle is closed, shows that the handle alone stood in the way.
TEST(WindowsFiles, AnOutputThatAnotherProgramHoldsOpenStaysAsItWas) {
  DemoCopy demo;
  ASSERT_EQ(demo.Cli("preprocess").status, 0);
  const std::string before = ReadFile(demo.File("p51"));
  const std::vector<std::string> names = NamesIn(demo.folder);
  // Open as most programs open a file: others may read and write it, but
  // not remove or replace it.
  HANDLE held =
      ::CreateFileW(Wide(demo.File("p51")).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The source must differ by now. With the same source, a run that did replace demo.p51 could
  // leave the same bytes, and the comparison with `before` would prove nothing.
  test::WriteFile(demo.File("p80"), ReadFile(demo.File("p80")) + "{ changed }\r\n");
  test::ProgramResult result = demo.Cli("preprocess");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("File access denied.\ndemo.p51"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(demo.File("p51")), before);
  EXPECT_EQ(NamesIn(demo.folder), names) << "a new file was left";

  ::CloseHandle(held);
  EXPECT_EQ(demo.Cli("preprocess").status, 0);
  EXPECT_NE(ReadFile(demo.File("p51")), before);
}

TEST(WindowsFiles, APathWithBackslashesAndADriveLetterNamesTheProject) {
  DemoCopy demo;
  std::string project = demo.File("p80");
  std::replace(project.begin(), project.end(), '/', '\\');
  // Checks the test's own premise: in a path such as C:\work\demo.p80 the colon is at index 1.
  ASSERT_EQ(project[1], ':') << project;
  // From another folder: the outputs go beside the project all the same.
  test::TempDir elsewhere;
  // The run starts in an empty folder, so an output placed by the working folder instead of the
  // project's path shows up in the is_empty check below.
  test::ProgramResult result = test::RunCli({"preprocess", project}, elsewhere.Path(),
                                            {test::SettingsFolderEntry(demo.dir.File("config"))});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Finished processing 3 string(s)\n"), std::string::npos) << result.out;
  for (const char* ext : {"p51", "asi", "ila"}) EXPECT_TRUE(test::Exists(demo.File(ext))) << ext;
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

// Both the folder and the project's name hold letters outside ASCII, and the outputs are looked up
// under that same name, so a name garbled on the way would not be found.
TEST(WindowsFiles, NamesOutsideAsciiAreKeptAsTheyAre) {
  DemoCopy demo("Übung für Anna", "straße");
  test::ProgramResult result = demo.Cli("preprocess");
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* ext : {"p51", "asi", "ila"}) EXPECT_TRUE(test::Exists(demo.File(ext))) << ext;
}

TEST(WindowsFiles, SettingsAreReadFromAppDataStartedFromTheWindowsDirectory) {
  wchar_t windows[MAX_PATH];
  UINT size = ::GetWindowsDirectoryW(windows, MAX_PATH);
  ASSERT_GT(size, 0u);
  const std::string old_place = Utf8(std::wstring_view(windows, size)) + "\\merrow.ini";
  // This file lies outside the test's temporary folders and is written and removed below, so the
  // test stops here if one already exists.
  ASSERT_FALSE(test::Exists(old_place)) << "a test must not change " << old_place;
  DemoCopy demo;
  const std::string app_data = demo.dir.File("AppData");
  std::filesystem::create_directory(app_data);
  // The compile is meant to fail: its "compiler not found" message repeats the configured path,
  // which tells whose settings were used.
  auto compiler_used = [&] {
    test::ProgramResult result =
        test::RunCli({"compile", demo.File("p80")}, "", {"APPDATA=" + app_data});
    return result.err;
  };
  test::WriteFile(old_place, "[compiler]\r\npath=C:\\old\\TANDOR.EXE\r\n");
  EXPECT_NE(compiler_used().find("compiler not found: C:\\old\\TANDOR.EXE"), std::string::npos)
      << compiler_used();
  // The old file is still in place with its own path, so seeing C:\new shows that the one in
  // AppData wins.
  test::WriteFile(app_data + "\\merrow.ini", "[compiler]\r\npath=C:\\new\\TANDOR.EXE\r\n");
  EXPECT_NE(compiler_used().find("compiler not found: C:\\new\\TANDOR.EXE"), std::string::npos)
      << compiler_used();
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this removal.
  std::filesystem::remove(old_place);
}

}  // namespace
}  // namespace merrow
