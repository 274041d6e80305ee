// The window on Windows: Build All with Windows programs as the tools (the
// stand-in compiler, the assembler's batch, a link batch) gives the HEX of
// the Linux build, Stop ends a tool with the program it started (a job
// object), and Simulate says that the window does not run the simulator
// here yet.

#include <windows.h>

#include <QAction>
#include <QPlainTextEdit>

#include "support/RunProgram.h"
#include "ui/WindowFixture.h"
#include "windows/WindowsTestPrograms.h"

namespace merrow::test {
namespace {

class WindowsWindow : public WindowTest {
 protected:
  /// The example project with the Windows stand-in tools chosen, and its
  /// link batch; the window shown.
  void ArrangeDemo(const std::string& compiler = FAKE_COMPILER_PATH) {
    project_ = ChooseDemoCopy("demo", compiler);
    dir_ = work_.File("demo");
    WriteFile(dir_ + "/demo.bat", WindowsLinkBatch());
    StartUp();
    Main().show();
  }
  void Trigger(const char* action) { Find<QAction>(Main(), action)->trigger(); }
  bool WaitForTheBuild() {
    return WaitUntil([this] { return !Main().Building(); }, 60000);
  }
  std::string Status() { return Text("buildStatusLabel"); }

  std::string dir_;
  std::string project_;
};

TEST_F(WindowsWindow, BuildAllMakesTheHexOfTheLinuxBuildAndShowsItsMap) {
  ArrangeDemo();
  Trigger("buildAllAction");
  ASSERT_TRUE(WaitForTheBuild());
  EXPECT_EQ(Status(), "Build done") << LogText();
  EXPECT_EQ(ReadFile(dir_ + "/demo.hex"), ReadFile(DEMO_HEX_PATH));
  // The link batch ran, through cmd, with the project's bare name.
  EXPECT_EQ(ReadFile(dir_ + "/demo.abs"), ReadFile(DEMO_HEX_PATH));
  EXPECT_TRUE(Has("Link: done")) << LogText();
  EXPECT_TRUE(Main().Log().Lines().back().ends_with(" free")) << LogText();

  ProgramResult cli = RunCli({"map", project_}, dir_, {"APPDATA=" + config_.Path()});
  ASSERT_EQ(cli.status, 0) << cli.err;
  Trigger("memoryMapAction");
  auto* dialog = Find<QWidget>(Main(), "memoryMapDialog");
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(Find<QPlainTextEdit>(*dialog, "memoryMapText")->toPlainText().toStdString(), cli.out);
}

TEST_F(WindowsWindow, StopEndsTheToolAndTheProgramItStarted) {
  // The tool writes its child's number to its first argument, -x8000.
  ArrangeDemo(SLOW_TOOL_EXE);
  Trigger("buildAllAction");
  std::string pid_file = dir_ + "/-x8000";
  ASSERT_TRUE(WaitUntil([&] { return !ReadFile(pid_file).empty(); })) << LogText();
  HANDLE child = ::OpenProcess(SYNCHRONIZE, FALSE, std::stoul(ReadFile(pid_file)));
  ASSERT_NE(child, nullptr);
  Trigger("stopAction");
  ASSERT_TRUE(WaitForTheBuild());
  EXPECT_EQ(Status(), "Build stopped during compile");
  EXPECT_EQ(::WaitForSingleObject(child, 5000), WAIT_OBJECT_0) << "the child runs on";
  ::CloseHandle(child);
}

TEST_F(WindowsWindow, SimulateSaysTheWindowDoesNotRunItHereYet) {
  ArrangeDemo();
  // A simulator that exists, so that only the window stands in the way.
  Stored().Write(keys::kSimulatorPath, FAKE_COMPILER_PATH);
  // The program is built first, then the run is asked for.
  Trigger("simulateAction");
  ASSERT_TRUE(WaitUntil([this] { return !boxes_.errors.empty(); }, 60000)) << LogText();
  EXPECT_EQ(boxes_.errors,
            (std::vector<std::string>{"The Simulator window does not run on Windows "
                                      "yet: merrow-cli simulate runs the program."}));
}

}  // namespace
}  // namespace merrow::test
