#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "common/ProcessingLog.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"

namespace merrow {
namespace {

using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteExecutable;
using test::WriteFile;

ProgramFinder Installed(std::set<std::string> names) {
  return [names](const std::string& name) {
    return names.count(name) ? "/opt/bin/" + name : std::string();
  };
}

TEST(LaunchFile, SplitsParametersAtBlanksOnly) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SplitParameters(""), Words{});
  EXPECT_EQ(SplitParameters("   "), Words{});
  EXPECT_EQ(SplitParameters("-d -e -x8000 demo.p51"), (Words{"-d", "-e", "-x8000", "demo.p51"}));
  EXPECT_EQ(SplitParameters("  a \t b  "), (Words{"a", "b"}));
  EXPECT_EQ(SplitParameters("my demo.a80"), (Words{"my", "demo.a80"}));
  EXPECT_EQ(SplitParameters("\"my demo.a80\""), (Words{"\"my", "demo.a80\""}));
}

TEST(LaunchFile, PlansNativeWindowsAndDocumentFiles) {
  TempDir dir;
  std::string script = WriteExecutable(dir.File("tandor"), "#!/bin/sh\n");
  std::string native_bat = WriteExecutable(dir.File("link.bat"), "#!/bin/sh\n");
  std::string exe = dir.File("TANDOR.EXE");
  WriteFile(exe, "MZ\x90");
  std::string exe_with_x_bit =
      WriteExecutable(dir.File("asm51.exe"), "MZ\x90");  // as on a FAT mount
  std::string bat = dir.File("demo.bat");
  WriteFile(bat, "@echo off\r\n");
  std::string listing = dir.File("demo.l51");
  WriteFile(listing, "");
  std::string text_with_x_bit = WriteExecutable(dir.File("notes"), "plain text\n");

  struct Case {
    std::string file;
    std::set<std::string> installed;
    std::vector<std::string> argv;
    bool document;
    std::string problem;
  } const cases[] = {
      {script, {}, {script, "-x8000", "-d", "my demo.p51"}, false, ""},
      {"/bin/sh", {}, {"/bin/sh", "-x8000", "-d", "my demo.p51"}, false, ""},
      {native_bat, {"wine"}, {native_bat, "-x8000", "-d", "my demo.p51"}, false, ""},
      {exe, {"wine"}, {"/opt/bin/wine", exe, "-x8000", "-d", "my demo.p51"}, false, ""},
      {exe_with_x_bit,
       {"wine"},
       {"/opt/bin/wine", exe_with_x_bit, "-x8000", "-d", "my demo.p51"},
       false,
       ""},
      {bat, {"wine"}, {"/opt/bin/wine", "cmd", "/c", bat, "-x8000", "-d", "my demo.p51"}, false, ""},
      {exe, {"xdg-open"}, {}, false, "wine is not installed"},
      {listing, {"wine", "xdg-open"}, {"/opt/bin/xdg-open", listing}, true, ""},
      {text_with_x_bit, {"xdg-open"}, {"/opt/bin/xdg-open", text_with_x_bit}, true, ""},
      {listing, {"wine"}, {}, true, "xdg-open is not installed"},
      {dir.File("demo.lst"), {"xdg-open"}, {}, true, "No such file or directory"},
      {dir.File("gone.exe"), {"wine"}, {}, false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    LaunchPlan plan =
        PlanLaunch({c.file, "-x8000  -d", "/w/", {"my demo.p51"}}, Installed(c.installed));
    EXPECT_EQ(plan.argv, c.argv) << c.file;
    EXPECT_EQ(plan.document, c.document) << c.file;
    EXPECT_EQ(plan.problem, c.problem) << c.file;
    EXPECT_EQ(plan.directory, "/w/") << c.file;
  }
}

TEST(LaunchFile, ABatchWhosePathHoldsABlankIsNamedThroughAVariable) {
  // wine quotes each argument holding a blank; cmd /c would drop the first
  // and last quote of "DIR/my demo.bat" "my demo.bat". A line that begins
  // with the variable keeps both whole.
  TempDir dir;
  std::string bat = dir.File("my demo.bat");
  WriteFile(bat, "@echo off\r\n");
  LaunchPlan plan = PlanLaunch({bat, "", "/w/", {"my demo.bat"}}, Installed({"wine"}));
  EXPECT_EQ(plan.argv,
            (std::vector<std::string>{"/opt/bin/wine", "cmd", "/c", "%MERROW_BATCH%", "my demo.bat"}));
  EXPECT_EQ(plan.environment, std::vector<std::string>{"MERROW_BATCH=\"" + bat + "\""});
  EXPECT_TRUE(PlanLaunch({dir.File("demo.bat"), "", "", {}}, Installed({"wine"})).environment.empty());
}

TEST(LaunchFile, TakesARelativeFileFromTheCurrentDirectory) {
  TempDir dir;
  WriteExecutable(dir.File("tandor"), "#!/bin/sh\n");
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  LaunchPlan plan = PlanLaunch({"tandor", "", "/elsewhere/"}, Installed({}));
  std::filesystem::current_path(previous);
  EXPECT_EQ(plan.argv, std::vector<std::string>{dir.File("tandor")});
}

TEST(LaunchFile, StartsDetachedInTheDirectoryWithoutWaiting) {
  TempDir dir;
  std::string work = dir.File("my work");
  std::filesystem::create_directory(work);
  std::string done = dir.File("done");
  std::string script =
      WriteExecutable(dir.File("tool"),
                      "#!/bin/sh\nsleep 2\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > '" +
                          done + ".tmp'\nmv '" + done + ".tmp' '" + done + "'\n");
  LineListLog log;

  auto started = std::chrono::steady_clock::now();
  LaunchFile({script, "-x8000  my demo.p51", work}, log);
  auto returned_after = std::chrono::steady_clock::now() - started;

  EXPECT_LT(returned_after, std::chrono::milliseconds(1500));
  EXPECT_FALSE(Exists(done));
  EXPECT_TRUE(log.Lines().empty());
  for (int i = 0; i < 200 && !Exists(done); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadFile(done), work + "\n[-x8000]\n[my]\n[demo.p51]\n");
}

TEST(LaunchFile, LogsOneLineWhenAFileCannotBeStarted) {
  TempDir dir;
  std::string script = WriteExecutable(dir.File("tool"), "#!/bin/sh\n");
  std::string broken = WriteExecutable(dir.File("broken"), "#!/no/such/interpreter\n");
  struct Case {
    LaunchRequest request;
    std::string line;
  } const cases[] = {
      {{script, "", dir.File("gone/")},
       "Unable to start " + script + " in " + dir.File("gone/") + ": No such file or directory"},
      {{broken, "a b", ""}, "Unable to start " + broken + ": No such file or directory"},
      {{dir.File("demo.lst"), "", ""},
       "Unable to open " + dir.File("demo.lst") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    LineListLog log;
    LaunchFile(c.request, log);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

}  // namespace
}  // namespace merrow
