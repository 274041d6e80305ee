// How merrow-cli.exe starts and ends tools on Windows: a tool that runs past
// --timeout ends with the program it started (a job object), and a DOS
// program is refused with a clear message.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "WindowsTestPrograms.h"
#include "e2e/DemoProject.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"
#include "tools/ToolStart.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ReadFile;

TEST(WindowsTools, ATimeoutEndsTheToolAndTheProgramItStarted) {
  DemoCopy demo;
  ASSERT_EQ(demo.Cli("preprocess").status, 0);
  auto started = std::chrono::steady_clock::now();
  // The tool writes its child's number to its first argument, -x8000.
  test::ProgramResult result = demo.Cli("compile", {"--compiler", SLOW_TOOL_EXE, "--timeout", "1"});
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("ran longer than the timeout of 1 second and was ended"),
            std::string::npos)
      << result.err;
  std::string pid = ReadFile(demo.folder + "/-x8000");
  ASSERT_FALSE(pid.empty()) << result.out << result.err;
  HANDLE child = ::OpenProcess(SYNCHRONIZE, FALSE, std::stoul(pid));
  if (child) {  // gone already, or about to be
    EXPECT_EQ(::WaitForSingleObject(child, 5000), WAIT_OBJECT_0) << "the child runs on";
    ::CloseHandle(child);
  }
}

TEST(WindowsTools, ADosProgramIsRefusedWithAClearMessage) {
  DemoCopy demo;
  ASSERT_EQ(demo.Cli("preprocess").status, 0);
  // MOV AH,4Ch; INT 21h: a .com program, which has no header.
  test::WriteFile(demo.folder + "/TANDOR.COM", "\xB4\x4C\xCD\x21");
  test::ProgramResult result = demo.Cli("compile", {"--compiler", demo.folder + "/TANDOR.COM"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("TANDOR.COM is a DOS program, which Windows cannot run (DOSBox can: "
                            "see the user guide)"),
            std::string::npos)
      << result.err;
}

TEST(WindowsTools, TheCommandIsShownAsCmdReadsIt) {
  DemoCopy demo("my project");
  ASSERT_EQ(demo.Cli("preprocess").status, 0);
  // From the folder above, so that the command goes to the project's first.
  test::ProgramResult result =
      test::RunCli({"compile", "--compiler", FAKE_COMPILER_PATH, "my project/demo.p80"},
                   demo.dir.Path(), {test::SettingsFolderEntry(demo.dir.File(".config"))});
  EXPECT_EQ(result.status, 0) << result.err;
  std::string shown = result.err.substr(0, result.err.find('\n'));
  EXPECT_TRUE(shown.starts_with("cd /d \"")) << shown;
  EXPECT_NE(shown.find("my project/\" && "), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with(" -x8000 demo.p51 demo.a51 demo.l51")) << shown;
  EXPECT_EQ(shown.find('\''), std::string::npos) << shown;
}

TEST(WindowsTools, AFolderTooLongForWindowsIsNamedAsTheCause) {
  LaunchRequest request;
  request.file = FAKE_COMPILER_PATH;
  request.directory = "C:\\" + std::string(150, 'f') + "\\" + std::string(150, 'g');
  ToolStart start = DecideToolStart(request);
  EXPECT_EQ(start.message, "Unable to start " + request.file +
                               ": the folder it is to run in is 304 characters long; Windows "
                               "starts no program in a folder longer than 258 (move the project "
                               "to a shorter path)");
}

TEST(WindowsTools, ABatchWhoseLineHoldsAPercentIsRefusedBeforeItRuns) {
  // cmd would hand the batches the search path in place of %PATH%.
  DemoCopy demo("", "a&b^c%PATH%");
  test::WriteFile(demo.File("bat"), test::WindowsLinkBatch());
  const std::string kExpands =
      " holds a \"%\", which cmd would expand as a variable when it starts the batch file "
      "(rename the file or folder without \"%\")";

  test::ProgramResult built = demo.Build();
  EXPECT_EQ(built.status, 1);
  EXPECT_NE(built.err.find(": its argument a&b^c%PATH%.a80" + kExpands), std::string::npos)
      << built.err;
  EXPECT_EQ(ReadFile(demo.File("lst")), "");

  test::ProgramResult linked = demo.Cli("link");
  EXPECT_EQ(linked.status, 1);
  EXPECT_NE(linked.err.find("a&b^c%PATH%.bat: its path" + kExpands), std::string::npos)
      << linked.err;
  EXPECT_EQ(ReadFile(demo.File("abs")), "");
}

// A bare name found through PATHEXT may be a .cmd file (VS Code's "code").
TEST(WindowsTools, ACmdFileRunsThroughCmdAsABatchFileDoes) {
  test::TempDir dir;
  for (const char* name : {"code.cmd", "TOOL.CMD", "tool.bat"}) {
    test::WriteFile(dir.File(name), "@echo off\r\n");
    LaunchRequest request;
    request.file = dir.File(name);
    request.directory = dir.Path();
    request.parameters = "-g";
    LaunchPlan plan = PlanLaunch(request);
    ASSERT_FALSE(plan.problem) << name << ": " << *plan.problem;
    EXPECT_FALSE(plan.document) << name;
    ASSERT_EQ(plan.argv.size(), 6u) << name;
    EXPECT_EQ(std::vector<std::string>(plan.argv.begin() + 1, plan.argv.begin() + 4),
              (std::vector<std::string>{"/d", "/s", "/c"}))
        << name;
    EXPECT_EQ(plan.argv.back(), "-g") << name;
  }
}

}  // namespace
}  // namespace merrow
