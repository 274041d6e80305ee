// The window on Windows: Build All with Windows programs as the tools (the
// stand-in compiler, the assembler's batch, a link batch) gives the HEX of
// the Linux build, Stop ends a tool with the program it started (a job
// object), and the Simulator window runs s51.exe (as scripts/windows-s51
// builds it, unmodified): the serial terminal both ways, the port lamps and
// a pin pulled, and Stop and closing leave no s51.exe and no folder;
// Build > Debug says, as merrow-cli.exe debug does, that it does not run
// here yet.

#include <windows.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdlib>
#include <filesystem>

#include "support/RunProgram.h"
#include "ui/PortLamps.h"
#include "ui/WindowFixture.h"
#include "windows/WindowsTestPrograms.h"

namespace merrow::test {
namespace {

/// How long a test waits for what wine runs: seconds as a rule, but a busy
/// machine has been seen to hold every wine program for over a minute.
constexpr int kUnderWine = 120000;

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
    return WaitUntil([this] { return !Main().Building(); }, kUnderWine);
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
  EXPECT_EQ(::WaitForSingleObject(child, kUnderWine), WAIT_OBJECT_0) << "the child runs on";
  ::CloseHandle(child);
}

/// The Simulator window with s51.exe, its private folders in a temporary
/// folder of the test's own.
class WindowsSimulatorWindow : public WindowsWindow {
 protected:
  void SetUp() override {
    // make test-windows builds it and names it; a bare ctest run has none.
    const char* built = std::getenv("MERROW_WINDOWS_S51");
    if (!built || !*built)
      GTEST_SKIP() << "MERROW_WINDOWS_S51 names no s51.exe (make test-windows)";
    simulator_ = std::string("Z:") + built;
    std::filesystem::create_directories(PathOf(temp_.Path()));
    for (const wchar_t* name : {L"TMP", L"TEMP"})
      ::SetEnvironmentVariableW(name, PathOf(temp_.Path()).c_str());
    Stored().Write(keys::kSimulatorPath, simulator_);
  }
  void TearDown() override {
    for (const wchar_t* name : {L"TMP", L"TEMP"}) ::SetEnvironmentVariableW(name, nullptr);
  }
  bool TempEmpty() { return std::filesystem::is_empty(PathOf(temp_.Path())); }
  void Simulate() { Trigger("simulateAction"); }
  /// examples/serial in the work folder, not built, with the tools to
  /// build it; the window shown.
  void ArrangeSerialExample() {
    dir_ = work_.File("serial");
    std::filesystem::create_directories(PathOf(dir_));
    project_ = dir_ + "/serial.p80";
    for (const char* file : {"serial.p80", "serial.board"})
      std::filesystem::copy_file(PathOf(std::string(EXAMPLE_DIR "/../serial/") + file),
                                 PathOf(dir_ + "/" + file));
    Stored().Write(keys::kCompilerPath, FAKE_COMPILER_PATH);
    Stored().Write(keys::kAssemblerPath, ASM51_PATH);
    Stored().Write(keys::kProjectPath, project_);
    StartUp();
    Main().show();
  }
  /// A program that copies P3's pins to P1 for ever, and echoes each
  /// byte, assembled; the window shown.
  void ArrangeEcho() {
    dir_ = work_.File("echo");
    ArrangeAssembledProgram("echo", project_);
  }
  /// How the window's run stands, for a failure's message.
  std::string RunState() {
    return "end: " + Find<QLabel>(Window(), "endLabel")->text().toStdString() +
           "\nterminal: " + Terminal() + "\nlog: " + LogText();
  }
  QWidget& Window() { return *Find<QWidget>(Main(), "simulatorWindow"); }
  std::string Terminal() {
    return Find<QPlainTextEdit>(Window(), "serialTerminal")->toPlainText().toStdString();
  }
  PortLamps& Lamps() { return *Find<PortLamps>(Window(), "portLamps"); }
  void Type(const std::string& text) {
    auto* field = Find<QLineEdit>(Window(), "sendField");
    QTest::keyClicks(field, QString::fromStdString(text));
    QTest::keyClick(field, Qt::Key_Return);
  }
  /// True when the simulator numbered `id` has gone.
  static bool Gone(qint64 id) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process) return true;
    bool gone = ::WaitForSingleObject(process, kUnderWine) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return gone;
  }

  TempDir temp_;
  std::string simulator_;
};

TEST_F(WindowsSimulatorWindow, TheSerialExampleGreetsAndAnswersWhatIsTyped) {
  ArrangeSerialExample();
  // Not built yet: Simulate builds it first.
  Simulate();
  ASSERT_TRUE(WaitUntil([&] { return Main().Simulating(); }, kUnderWine))
      << LogText() << (boxes_.errors.empty() ? "" : boxes_.errors[0]);
  qint64 simulator = Main().SimulatorId();
  ASSERT_TRUE(WaitUntil([&] { return Terminal().ends_with("to end.\n"); }, kUnderWine))
      << Terminal();
  EXPECT_EQ(Terminal(), "Hello from Merrow. Type a line, or a full stop to end.\n");
  Type("Merrow here");
  ASSERT_TRUE(
      WaitUntil([&] { return Terminal().ends_with("You said: Merrow here\n"); }, kUnderWine))
      << Terminal();
  // P1 counts the lines answered.
  EXPECT_TRUE(WaitUntil([&] { return Lamps().Levels()[1] == 0x01; }, kUnderWine));
  Screenshot(Window(), "simulator-windows.png");
  QTest::mouseClick(Find<QWidget>(Window(), "stopButton"), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !Main().Simulating(); }, kUnderWine));
  EXPECT_TRUE(Find<QLabel>(Window(), "endLabel")->text().startsWith("stopped at ")) << RunState();
  EXPECT_TRUE(Gone(simulator));
  EXPECT_TRUE(TempEmpty());
}

TEST_F(WindowsSimulatorWindow, DebugSaysItDoesNotRunHereYetAsMerrowCliDebugDoes) {
  ArrangeSerialExample();
  Trigger("debugAction");
  ASSERT_TRUE(WaitUntil([this] { return !boxes_.errors.empty(); }, kUnderWine)) << LogText();
  EXPECT_EQ(
      boxes_.errors,
      (std::vector<std::string>{"merrow-cli debug does not run the simulator on Windows yet."}));
  EXPECT_FALSE(Main().Simulating());
  EXPECT_TRUE(TempEmpty());
}

TEST_F(WindowsSimulatorWindow, TheTimeLimitEndsTheRunAndTheSimulator) {
  Stored().Write(keys::kSimulatorLimit, "50ms");
  ASSERT_NO_FATAL_FAILURE(ArrangeEcho());
  Simulate();
  ASSERT_TRUE(Main().Simulating()) << (boxes_.errors.empty() ? "" : boxes_.errors[0]);
  qint64 simulator = Main().SimulatorId();
  ASSERT_TRUE(WaitUntil([&] { return !Main().Simulating(); }, kUnderWine)) << RunState();
  EXPECT_TRUE(Find<QLabel>(Window(), "endLabel")
                  ->text()
                  .startsWith("stopped at the time limit of 0.05 s, at 00"))
      << RunState();
  EXPECT_TRUE(Gone(simulator));
  EXPECT_TRUE(TempEmpty());
}

TEST_F(WindowsSimulatorWindow, APinPulledReachesTheProgramAndClosingEndsTheRun) {
  ASSERT_NO_FATAL_FAILURE(ArrangeEcho());
  Simulate();
  ASSERT_TRUE(Main().Simulating()) << (boxes_.errors.empty() ? "" : boxes_.errors[0]);
  qint64 simulator = Main().SimulatorId();
  using Levels = std::array<std::optional<std::uint8_t>, 4>;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Lamps().Levels() == Levels{0xFF, 0xFF, 0xFF, 0xFF};
      },
      kUnderWine))
      << RunState();
  QTest::mouseClick(&Lamps(), Qt::LeftButton, {}, Lamps().LampRect(3, 2).center());
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Lamps().Levels() == Levels{0xFF, 0xFB, 0xFF, 0xFB};
      },
      kUnderWine))
      << RunState();
  // CR LF, which s51.exe's text mode would make LF on the way in and CR CR
  // LF on the way out, echoed as typed.
  auto* line_end = Find<QComboBox>(Window(), "lineEndChoice");
  line_end->setCurrentIndex(line_end->findText("CR LF"));
  emit line_end->activated(line_end->currentIndex());
  Type("Hi");
  ASSERT_TRUE(
      WaitUntil([&] { return Terminal() == "Hello from the simulator<07><B0>\nHi\n"; }, kUnderWine))
      << Terminal();
  // The close a user asks for (close() itself does not close a window on
  // the offscreen platform on Windows).
  QCloseEvent close;
  QApplication::sendEvent(&Window(), &close);
  ASSERT_TRUE(WaitUntil([&] { return !Main().Simulating(); }, kUnderWine));
  EXPECT_TRUE(Gone(simulator));
  EXPECT_TRUE(TempEmpty());
}

}  // namespace
}  // namespace merrow::test
