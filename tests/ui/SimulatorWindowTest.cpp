// Build > Simulate and Build > Debug in the Simulator window with the real
// s51: the serial terminal both ways and the keyboard's focus on it, the
// ports' lamps and a pin pulled from outside by mouse and keyboard, the time
// limit and the layout that keeps still at the end, Stop and closing, the
// serial example, built first, and the example debugged: breakpoints, the
// steps, Run to Cursor, Pause, and pins pulled meanwhile. The user guide's
// pictures of the window are taken here:
//   MERROW_SCREENSHOTS=docs QT_QPA_PLATFORM=offscreen
//   build/tests/ui/merrow_ui_tests --gtest_filter='SimulatorWindow.*TheExample*'

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTreeWidget>
#include <filesystem>
#include <set>

#include "ProcessGonePosix.h"
#include "WindowFixture.h"
#include "support/RunProgram.h"
#include "ui/DebugPanes.h"
#include "ui/PortLamps.h"
#include "ui/SourceView.h"

namespace merrow::test {
namespace {

class SimulatorWindow : public WindowTest {
 protected:
  /// The simulator's private folders go into a folder of the test's own.
  SimulatorWindow() {
    if (const char* tmpdir = std::getenv("TMPDIR")) tmpdir_ = tmpdir;
    std::filesystem::create_directories(temp_.Path());
    ::setenv("TMPDIR", temp_.Path().c_str(), 1);
  }
  ~SimulatorWindow() override {
    if (tmpdir_) {
      ::setenv("TMPDIR", tmpdir_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  bool TempEmpty() { return std::filesystem::is_empty(temp_.Path()); }
  /// ArrangeAssembledProgram, its folder and project kept.
  void ArrangeProgram(const std::string& name) {
    dir_ = work_.File(name);
    ArrangeAssembledProgram(name, project_);
  }
  /// examples/serial in the work folder, not built, with the tools to build it.
  void ArrangeExample() {
    dir_ = work_.File("serial");
    std::filesystem::create_directories(dir_);
    project_ = dir_ + "/serial.p80";
    for (const char* file : {"serial.p80", "serial.board"})
      std::filesystem::copy_file(std::string(MERROW_SOURCE_DIR "/examples/serial/") + file,
                                 dir_ + "/" + file);
    Stored().Write(keys::kCompilerPath, FAKE_COMPILER_PATH);
    Stored().Write(keys::kAssemblerPath, ASM51_PATH);
    Stored().Write(keys::kProjectPath, project_);
    StartUp();
    Main().show();
  }
  void Simulate() { Find<QAction>(Main(), "simulateAction")->trigger(); }
  QWidget& Window() { return *Find<QWidget>(Main(), "simulatorWindow"); }
  std::string Terminal() {
    return Find<QPlainTextEdit>(Window(), "serialTerminal")->toPlainText().toStdString();
  }
  std::string Label(const char* name) { return Find<QLabel>(Window(), name)->text().toStdString(); }
  PortLamps& Lamps() { return *Find<PortLamps>(Window(), "portLamps"); }
  void Type(const std::string& text) {
    auto* field = Find<QLineEdit>(Window(), "sendField");
    QTest::keyClicks(field, QString::fromStdString(text));
    QTest::keyClick(field, Qt::Key_Return);
  }
  /// Pastes `text` (which keys cannot type) and sends it.
  void Paste(const std::string& text) {
    auto* field = Find<QLineEdit>(Window(), "sendField");
    field->setText(QString::fromStdString(text));
    QTest::keyClick(field, Qt::Key_Return);
  }
  void ClickPin(int port, int bit) {
    QTest::mouseClick(&Lamps(), Qt::LeftButton, {}, Lamps().LampRect(port, bit).center());
  }
  /// Keys typed into the window go where its keyboard focus is: the send
  /// field (emptied again for the test's own typing).
  void ExpectKeysReachTheSendField() {
    auto* field = Find<QLineEdit>(Window(), "sendField");
    QWidget* focused = Window().focusWidget();
    ASSERT_EQ(focused, field) << (focused ? focused->objectName().toStdString() : "none");
    QTest::keyClicks(focused, "typed");
    EXPECT_EQ(field->text(), "typed");
    field->clear();
  }
  bool WaitForTheEnd() {
    return WaitUntil([this] { return !Main().Simulating() && !Label("endLabel").empty(); });
  }
  TempDir temp_;
  std::optional<std::string> tmpdir_;
  std::string dir_;
  std::string project_;
};

TEST_F(SimulatorWindow, ShowsWhatTheProgramSendsAndAnswersWhatIsTyped) {
  Stored().Write(keys::kSimulatorLimit, "1000s");
  ArrangeProgram("echo");
  EXPECT_EQ(Find<QAction>(Main(), "simulateAction")->shortcut(), QKeySequence(Qt::Key_F5));
  Simulate();
  ASSERT_TRUE(Main().Simulating()) << (boxes_.messages.empty() ? "" : boxes_.messages[0]);
  ASSERT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), "echo.p80 - Simulator");
  ExpectKeysReachTheSendField();
  const std::string greeting = "Hello from the simulator<07><B0>\n";
  ASSERT_TRUE(WaitUntil([&] { return Terminal() == greeting; }, 10000)) << Terminal();

  // CR LF after the text, chosen for this and later runs.
  auto* line_end = Find<QComboBox>(Window(), "lineEndChoice");
  EXPECT_EQ(line_end->currentText(), "CR");
  line_end->setCurrentIndex(line_end->findText("CR LF"));
  emit line_end->activated(line_end->currentIndex());
  EXPECT_EQ(Stored().Read(keys::kSimulatorLineEnd), "CR LF");
  Type("Hi there");
  ASSERT_TRUE(WaitUntil([&] { return Terminal() == greeting + "Hi there\n"; }, 10000))
      << Terminal() << "\n"
      << Label("endLabel");
  Paste("\x01");
  ASSERT_TRUE(WaitUntil([&] { return Terminal() == greeting + "Hi there\n<01>\n"; }, 10000));
  // A button on P3.5, pressed: the program copies it to P1.
  ClickPin(3, 5);
  ASSERT_TRUE(WaitUntil([&] { return Lamps().Levels()[1] == 0xDF; }, 10000));
  EXPECT_TRUE(Label("timeLabel").starts_with("Simulated time: ")) << Label("timeLabel");
  EXPECT_TRUE(Label("speedLabel").ends_with(" x real time"))
      << Label("speedLabel") << Label("timeLabel") << Label("clocksLabel");

  qint64 simulator = Main().SimulatorId();
  ASSERT_GT(simulator, 0);
  Click(Window(), "stopButton");
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(static_cast<pid_t>(simulator)); }, 5000));
  std::string end = Label("endLabel");
  EXPECT_TRUE(end.starts_with("stopped at 00")) << end;
  EXPECT_TRUE(end.ends_with(" clock cycles\nports P0=FF P1=DF P2=FF P3=DF")) << end;
  EXPECT_FALSE(Find<QLineEdit>(Window(), "sendField")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(Window(), "runAgainButton")->isEnabled());

  // Run Again starts from the reset, with a clean terminal.
  Click(Window(), "runAgainButton");
  ExpectKeysReachTheSendField();
  ASSERT_TRUE(WaitUntil([&] { return Terminal() == greeting; }, 10000)) << Terminal();
  Find<QAction>(Main(), "stopAction")->trigger();
  ASSERT_TRUE(WaitForTheEnd());
}

TEST_F(SimulatorWindow, APinPulledLowOnP3ShowsOnP1AndTheLampsKeepUp) {
  ArrangeProgram("echo");
  Simulate();
  using Levels = std::array<std::optional<std::uint8_t>, 4>;
  ASSERT_TRUE(WaitUntil([&] {
    return Lamps().Levels() == Levels{0xFF, 0xFF, 0xFF, 0xFF};
  })) << Label("clocksLabel");
  // The figures change while it runs: ten times in a second, or in three
  // on a machine with much else to do.
  std::set<std::string> seen;
  QElapsedTimer waited;
  waited.start();
  while (seen.size() < 10 && waited.elapsed() < 3000) {
    seen.insert(Label("clocksLabel"));
    QTest::qWait(10);
  }
  EXPECT_GE(seen.size(), 10u);

  ClickPin(3, 2);
  ASSERT_TRUE(WaitUntil([&] { return Lamps().Levels() == Levels{0xFF, 0xFB, 0xFF, 0xFB}; }, 10000));
  ClickPin(3, 7);
  ClickPin(3, 2);
  ASSERT_TRUE(WaitUntil([&] { return Lamps().Levels() == Levels{0xFF, 0x7F, 0xFF, 0x7F}; }, 10000));
  // From the keyboard, from the pin clicked last (P3.2): up and down
  // again, four to the left (P3.6), Space.
  EXPECT_EQ(Lamps().ToolTipAt(Lamps().LampRect(3, 6).center()),
            "P3.6: lit, at 1. Click (or Space) to pull it low from outside");
  Lamps().setFocus();
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left,
                      Qt::Key_Left, Qt::Key_Left})
    QTest::keyClick(&Lamps(), key);
  QTest::keyClick(&Lamps(), Qt::Key_Space);
  ASSERT_TRUE(WaitUntil([&] { return Lamps().Levels() == Levels{0xFF, 0x3F, 0xFF, 0x3F}; }, 10000));
  EXPECT_EQ(Lamps().ToolTipAt(Lamps().LampRect(3, 6).center()),
            "P3.6: dark, at 0, pulled low from outside. Click (or Space) to let go");
  EXPECT_EQ(Lamps().ToolTipAt({0, 0}), "");
  Find<QWidget>(Window(), "stopButton")->setFocus();
  QTest::keyClick(&Window(), Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_TRUE(Label("endLabel").ends_with("ports P0=FF P1=3F P2=FF P3=3F")) << Label("endLabel");
}

TEST_F(SimulatorWindow, TheTimeLimitEndsARunUnlessItGoesOnUntilStopped) {
  Stored().Write(keys::kSimulatorLimit, "50ms");
  ArrangeProgram("echo");
  Window().resize(400, 400);  // narrow: the closing lines wrap
  Simulate();
  QCoreApplication::processEvents();
  int terminal_height = Find<QWidget>(Window(), "serialTerminal")->height();
  ASSERT_TRUE(WaitForTheEnd());
  std::string end = Label("endLabel");
  EXPECT_TRUE(end.starts_with("stopped at the time limit of 0.05 s, at 00")) << end;
  // The closing text takes the room kept for it: nothing above moves.
  QCoreApplication::processEvents();
  EXPECT_EQ(Find<QWidget>(Window(), "serialTerminal")->height(), terminal_height);
  EXPECT_FALSE(Find<QLabel>(Window(), "timingNoteLabel")->isVisible());

  // On a single-clock chip the window says once what the times are for.
  WriteFile(dir_ + "/echo.board", "[board]\nChip=CH552\n");
  Find<QCheckBox>(Window(), "untilStoppedBox")->click();
  EXPECT_EQ(Stored().Read(keys::kSimulatorUntilStopped), "true");
  Click(Window(), "runAgainButton");
  ASSERT_TRUE(WaitUntil([&] { return Label("timeLabel") > "Simulated time: 0.2"; }, 10000))
      << Label("timeLabel");
  EXPECT_TRUE(Main().Simulating());
  EXPECT_TRUE(Find<QLabel>(Window(), "timingNoteLabel")->isVisible());
  EXPECT_EQ(Label("timingNoteLabel"),
            "Note: times are for a 12-clock core; on the CH552 the program runs up to 12× faster");
  QTest::keyClick(&Window(), Qt::Key_Escape);
  ASSERT_TRUE(WaitForTheEnd());
}

TEST_F(SimulatorWindow, ClosingEitherWindowLeavesNoSimulator) {
  ArrangeProgram("flood");
  Simulate();
  // A program that sends all the time keeps the window at hand.
  ASSERT_TRUE(WaitUntil([&] { return Terminal().size() > 2000; }, 10000)) << Terminal().size();
  qint64 simulator = Main().SimulatorId();
  EXPECT_FALSE(TempEmpty());
  Window().close();
  EXPECT_FALSE(Stored().Read(keys::kSimulatorGeometry).empty());
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(static_cast<pid_t>(simulator)); }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return !Main().Simulating(); }, 5000));
  // Its folder and files have gone with it.
  EXPECT_TRUE(TempEmpty());

  Simulate();
  ASSERT_TRUE(WaitUntil([&] { return Terminal().size() > 100; }, 10000));
  simulator = Main().SimulatorId();
  Main().close();
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(static_cast<pid_t>(simulator)); }, 5000));
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(SimulatorWindow, TheExampleIsBuiltFirstAndAnswersWhatIsTyped) {
  // examples/serial has no NAME.hex yet: Simulate builds it first.
  ArrangeExample();
  Simulate();
  EXPECT_TRUE(Main().Building());
  EXPECT_FALSE(Main().Simulating());
  ASSERT_TRUE(WaitUntil([&] { return Main().Simulating(); })) << boxes_.errors.size();
  const auto& lines = Main().Log().Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Assemble: done"), lines.end());

  // What merrow-cli simulate --input-file input.txt --expect expected.txt
  // checks, typed line by line; CR (the field's first line end) ends them.
  std::string expected = ReadFile(MERROW_SOURCE_DIR "/examples/serial/expected.txt");
  for (size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.replace(at, 2, "\n");
  const std::string greeting = expected.substr(0, expected.find('\n') + 1);
  ASSERT_TRUE(WaitUntil([&] { return Terminal() == greeting; }, 10000)) << Terminal();
  Type("hello");
  Type("Merrow here");
  ASSERT_TRUE(WaitUntil([&] { return Terminal().ends_with("You said: Merrow here\n"); }, 10000))
      << Terminal();
  // P1 counts the lines answered.
  EXPECT_TRUE(WaitUntil([&] { return Lamps().Levels()[1] == 0x02; }, 10000));
  Screenshot(Window(), "simulator.png");
  Type(".");
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(Terminal(), expected);
  std::string end = Label("endLabel");
  EXPECT_TRUE(end.starts_with("the program ended at ")) << end;
  EXPECT_TRUE(end.ends_with("ports P0=FF P1=02 P2=FF P3=FF")) << end;
}

// "Mark covered lines": a Simulate run shows the source without the
// debugger's controls, and once Stop has ended it, marks each line with
// code by how often it ran: the answer to the one line typed, not the
// end of the lines.
TEST_F(SimulatorWindow, MarksTheLinesTheRunPassed) {
  ArrangeExample();
  auto* mark = Find<QCheckBox>(Window(), "markCoveredBox");
  mark->click();
  EXPECT_EQ(Stored().Read(keys::kSimulatorMarkCovered), "true");
  Simulate();
  ASSERT_TRUE(WaitUntil([&] { return Main().Simulating(); }, 20000)) << boxes_.messages.size();
  auto& view = *Find<SourceView>(Window(), "sourceView");
  EXPECT_TRUE(view.isVisible());
  EXPECT_FALSE(Find<QWidget>(Window(), "stepOverButton")->isVisible());
  EXPECT_TRUE(view.Coverage().empty());
  ASSERT_TRUE(WaitUntil([&] { return Terminal().ends_with("end.\n"); }, 10000)) << Terminal();
  Type("hello");
  ASSERT_TRUE(WaitUntil([&] { return Terminal().ends_with("You said: hello\n"); }, 10000));
  Find<QPushButton>(Window(), "stopButton")->click();
  ASSERT_TRUE(WaitForTheEnd());
  // s51's farewell to the terminal is held back, as without counting.
  EXPECT_TRUE(Terminal().ends_with("You said: hello\n")) << Terminal();
  EXPECT_EQ(Label("sourceTitle"), "serial.p80");
  const std::map<std::uint32_t, std::uint64_t>& passes = view.Coverage();
  // INC P1 once, MOV A,@R1 for each of five characters; the test for a
  // full stop and its RET not at all; comments, and the main program's
  // calls (the compiler's code), are no lines with code here.
  const std::pair<std::uint32_t, std::uint64_t> expected[] = {{89, 1}, {93, 5}, {86, 0}, {88, 0}};
  for (const auto& [line, count] : expected) {
    ASSERT_TRUE(passes.contains(line)) << line;
    EXPECT_EQ(passes.at(line), count) << line;
  }
  EXPECT_FALSE(passes.contains(39));
  EXPECT_FALSE(passes.contains(107));
  Screenshot(Window(), "covered.png");
  EXPECT_TRUE(TempEmpty());
}

// The serial example debugged, as a user goes: Ctrl+F5 stops at the reset;
// a breakpoint clicked on a comment of an assembler procedure moves to its
// first instruction and is hit; Step Over moves the mark and changes A;
// Pause stops the loop that waits for a byte; typed text reaches the
// program that runs on; Stop leaves no simulator and no folder.
TEST_F(SimulatorWindow, DebugsTheExampleAtItsOwnLines) {
  ArrangeExample();
  auto* debug = Find<QAction>(Main(), "debugAction");
  EXPECT_EQ(debug->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
  debug->trigger();
  auto action = [&](const char* name) { return Find<QAction>(Window(), name); };
  auto stopped = [&] { return action("continueAction")->isEnabled(); };
  ASSERT_TRUE(WaitUntil([&] { return Main().Simulating() && stopped(); }, 20000))
      << boxes_.messages.size() << boxes_.errors.size();
  EXPECT_EQ(action("stepOverAction")->toolTip(), "Step Over (F10)");
  auto& view = *Find<SourceView>(Window(), "sourceView");
  auto* choice = Find<QComboBox>(Window(), "sourceChoice");
  choice->setCurrentIndex(choice->findText(".p80"));
  emit choice->activated(choice->currentIndex());
  EXPECT_EQ(Label("sourceTitle"), "serial.p80");

  // Line 39 is a comment: its breakpoint goes to CLR A on line 41.
  view.setTextCursor(QTextCursor(view.document()->findBlockByNumber(38)));
  view.ensureCursorVisible();
  QTest::mouseClick(Find<QWidget>(view, "sourceMargin"), Qt::LeftButton, {},
                    view.MarginRect(39).center());
  EXPECT_EQ(view.Breakpoints(), (std::set<std::uint32_t>{41}));
  action("continueAction")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return stopped() && view.CurrentLine() == 41u; }, 10000))
      << view.CurrentLine().value_or(0);

  auto* registers = Find<QTreeWidget>(Window(), "registersPane");
  auto row = [&](const char* name) {
    return registers->findItems(name, Qt::MatchExactly, 0).value(0);
  };
  // Two lines on: A holds the string's length byte, drawn as changed.
  for (std::uint32_t line : {42u, 43u}) {
    QElapsedTimer took;
    took.start();
    action("stepOverAction")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return stopped() && view.CurrentLine() == line; }, 10000));
    std::printf("Step Over to line %u shown in %lld ms\n", line, took.elapsed());
  }
  ASSERT_NE(row("A"), nullptr);
  EXPECT_EQ(row("A")->text(1), "36");
  EXPECT_EQ(row("A")->foreground(1).color(), DebugPanes::ChangedColour());
  EXPECT_NE(row("B")->foreground(1).color(), DebugPanes::ChangedColour());
  Screenshot(Window(), "debugger.png");  // the guide's picture

  // Without the breakpoint it runs on to the loop that waits for a line.
  QTest::mouseClick(Find<QWidget>(view, "sourceMargin"), Qt::LeftButton, {},
                    view.MarginRect(41).center());
  EXPECT_TRUE(view.Breakpoints().empty());
  action("continueAction")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return Terminal().ends_with("end.\n"); }, 10000)) << Terminal();
  EXPECT_FALSE(stopped());
  action("pauseAction")->trigger();
  ASSERT_TRUE(WaitUntil(stopped, 10000));
  EXPECT_EQ(view.CurrentLine(), 71u);
  action("continueAction")->trigger();
  Type("hi");
  ASSERT_TRUE(WaitUntil([&] { return Terminal().ends_with("You said: hi\n"); }, 10000))
      << Terminal();

  qint64 simulator = Main().SimulatorId();
  action("stopDebugAction")->trigger();
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(static_cast<pid_t>(simulator)); }, 5000));
  EXPECT_TRUE(TempEmpty());
}

// Run to Cursor stops at a breakpoint on the way first, then at the
// cursor's line; Step Into goes into the procedure called there and Step
// Out comes back to the caller's next line. What is typed goes to the send
// field once the window has opened.
TEST_F(SimulatorWindow, RunsToTheCursorAndStepsIntoAndOut) {
  ArrangeExample();
  Find<QAction>(Main(), "debugAction")->trigger();
  auto action = [&](const char* name) { return Find<QAction>(Window(), name); };
  auto stopped = [&] { return action("continueAction")->isEnabled(); };
  ASSERT_TRUE(WaitUntil([&] { return Main().Simulating() && stopped(); }, 20000));
  ExpectKeysReachTheSendField();
  EXPECT_EQ(action("runToCursorAction")->toolTip(), "Run to Cursor (Ctrl+F10)");
  EXPECT_EQ(action("runToCursorAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F10));
  auto& view = *Find<SourceView>(Window(), "sourceView");
  auto* choice = Find<QComboBox>(Window(), "sourceChoice");
  choice->setCurrentIndex(choice->findText(".p80"));
  emit choice->activated(choice->currentIndex());
  auto put_cursor = [&](int line) {
    view.setTextCursor(QTextCursor(view.document()->findBlockByNumber(line - 1)));
  };
  put_cursor(41);  // CLR A, SendText's first instruction
  action("toggleBreakpointAction")->trigger();
  EXPECT_EQ(view.Breakpoints(), (std::set<std::uint32_t>{41}));

  // The cursor on SendText's call of SENDBYTE: the run stops at the
  // breakpoint first, then at the call. (Each stop puts the cursor on the
  // line marked.)
  struct Move {
    const char* action;
    int cursor;
    std::uint32_t line;
  };
  for (Move move : {Move{"runToCursorAction", 48, 41}, Move{"runToCursorAction", 48, 48},
                    Move{"stepIntoAction", 0, 31}, Move{"stepOutAction", 0, 49}}) {
    if (move.cursor) put_cursor(move.cursor);
    QElapsedTimer took;
    took.start();
    action(move.action)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return stopped() && view.CurrentLine() == move.line; }, 10000))
        << move.action << " " << view.CurrentLine().value_or(0);
    std::printf("%s to line %u shown in %lld ms\n", move.action, move.line, took.elapsed());
  }
  // The cursor's breakpoint went with the stop; the user's stays.
  EXPECT_EQ(view.Breakpoints(), (std::set<std::uint32_t>{41}));
  action("stopDebugAction")->trigger();
  ASSERT_TRUE(WaitForTheEnd());
}

// Pins pulled in a debugged run reach the program, whether it is stopped
// or running, as in a plain run.
TEST_F(SimulatorWindow, APinPulledInADebuggedRunReachesTheProgram) {
  ArrangeProgram("echo");
  Find<QAction>(Main(), "debugAction")->trigger();
  auto action = [&](const char* name) { return Find<QAction>(Window(), name); };
  ASSERT_TRUE(WaitUntil([&] { return action("continueAction")->isEnabled(); }, 20000));
  ClickPin(3, 2);
  action("continueAction")->trigger();
  using Levels = std::array<std::optional<std::uint8_t>, 4>;
  ASSERT_TRUE(WaitUntil([&] { return Lamps().Levels() == Levels{0xFF, 0xFB, 0xFF, 0xFB}; }, 10000));
  ClickPin(3, 7);
  ASSERT_TRUE(WaitUntil([&] { return Lamps().Levels() == Levels{0xFF, 0x7B, 0xFF, 0x7B}; }, 10000));
  action("stopDebugAction")->trigger();
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_TRUE(Label("endLabel").ends_with("ports P0=FF P1=7B P2=FF P3=7B")) << Label("endLabel");
}

}  // namespace
}  // namespace merrow::test
