// Build All in the real window: the example project through the stand-in
// compiler and the real assembler, a compiler that fails, Stop, and the
// memory map dialog against merrow-cli map. The user guide's pictures of
// them are taken here:
//   TMPDIR=/tmp/ann MERROW_SCREENSHOTS=docs QT_QPA_PLATFORM=offscreen
//   build/tests/ui/merrow_ui_tests --gtest_filter='BuildAllTest.Builds*'
// (the folder's path shows in the pictures).

#include <signal.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ProcessGonePosix.h"
#include "WindowFixture.h"
#include "common/TextRules.h"
#include "support/RunProgram.h"
#include "tools/ToolLaunches.h"

namespace merrow::test {
namespace {

class BuildAllTest : public WindowTest {
 protected:
  /// The example project in `folder` of the work folder, with the stand-in
  /// compiler (or `compiler`) and the real assembler chosen, and its link
  /// batch when asked.
  void ArrangeDemo(const std::string& folder = "demo",
                   const std::string& compiler = FAKE_COMPILER_PATH, bool with_link_batch = false) {
    project_ = ChooseDemoCopy(folder, compiler);
    dir_ = work_.File(folder);
    if (with_link_batch) {
      std::filesystem::copy_file(EXAMPLE_DIR "/demo.bat", dir_ + "/demo.bat");
      std::filesystem::permissions(dir_ + "/demo.bat", std::filesystem::perms::owner_all);
    }
    StartUp();
    Main().show();
  }
  void BuildAll() { Find<QAction>(Main(), "buildAllAction")->trigger(); }
  bool WaitForTheBuild() {
    return WaitUntil([this] { return !Main().Building(); });
  }
  std::string Status() { return Text("buildStatusLabel"); }
  bool Enabled(const char* button) { return Find<QPushButton>(Main(), button)->isEnabled(); }
  std::string dir_;
  std::string project_;
};

TEST_F(BuildAllTest, BuildsTheExampleAndShowsItsMemoryMap) {
  ArrangeDemo("demo", FAKE_COMPILER_PATH, true);
  EXPECT_EQ(Find<QAction>(Main(), "buildAllAction")->shortcut(), QKeySequence("Ctrl+B"));
  BuildAll();
  // Pre-processing ran at once; the compiler runs without blocking the window.
  EXPECT_EQ(Status(), "Building: compile (2 of 6)");
  EXPECT_FALSE(Enabled("preProcessButton"));
  EXPECT_FALSE(Enabled("assembleButton"));
  EXPECT_TRUE(Enabled("viewCompilerListingButton"));
  EXPECT_TRUE(Find<QAction>(Main(), "stopAction")->isEnabled());
  Screenshot(Main(), "build-running.png");
  ASSERT_TRUE(WaitForTheBuild());
  QTest::qWait(20);  // the log's scroll to its last line
  Screenshot(Main(), "build-done.png");

  EXPECT_EQ(Status(), "Build done");
  for (const std::string& line :
       {std::string("Finished processing 3 string(s)"), std::string("Pre-Process: done"),
        "cd " + dir_ + "/ && " + FAKE_COMPILER_PATH + " -x8000 demo.p51 demo.a51 demo.l51",
        std::string("Compile: done"), std::string("Post-Process: done"),
        "cd " + dir_ + "/ && " + ASM51_PATH + " demo.a80", std::string("Assemble: done"),
        "cd " + dir_ + "/ && " + dir_ + "/demo.bat demo.bat", std::string("Link: done")})
    EXPECT_TRUE(Has(line)) << line << "\n" << LogText();
  EXPECT_TRUE(Exists(dir_ + "/demo.hex"));
  EXPECT_TRUE(Enabled("preProcessButton"));
  EXPECT_FALSE(Find<QAction>(Main(), "stopAction")->isEnabled());

  // The map as merrow-cli map prints it, with the same settings.
  ProgramResult cli = RunCli({"map", project_}, dir_, {"XDG_CONFIG_HOME=" + config_.Path()});
  ASSERT_EQ(cli.status, 0) << cli.err;
  Find<QAction>(Main(), "memoryMapAction")->trigger();
  auto* dialog = Find<QWidget>(Main(), "memoryMapDialog");
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(Find<QPlainTextEdit>(*dialog, "memoryMapText")->toPlainText().toStdString(), cli.out);
  // Build All ends with the map's summary line.
  EXPECT_TRUE(Contains(cli.out, Main().Log().Lines().back() + "\n")) << cli.out;
  EXPECT_TRUE(Main().Log().Lines().back().ends_with(" free"));
  Screenshot(*dialog, "memory-map.png");
}

TEST_F(BuildAllTest, AFailingCompilerStopsTheBuildAndItsErrorLeadsToTheSourceLine) {
  // A folder with a blank: the file stays one argument of the editor.
  ArrangeDemo("my work");
  std::string source = ReadFile(project_);
  std::string call = "  SendByte;\n";
  size_t at = source.find(call);
  source.insert(at + call.size(), "  {FAKE ERROR: %f(%l): unknown identifier}\n");
  WriteFile(project_, source);
  auto line_count = std::count(source.begin(), source.begin() + static_cast<long>(at), '\n');
  std::string error_line = std::to_string(line_count + 2);
  std::string editor = WriteExecutable(work_.File("editor"), "#!/bin/sh\n");
  Stored().Write(keys::kEditorCommand, editor + " --line %l %f");

  BuildAll();
  ASSERT_TRUE(WaitForTheBuild());
  EXPECT_EQ(Status(), "Build failed at compile");
  EXPECT_TRUE(Has("Compile: failed with exit status 1")) << LogText();
  EXPECT_FALSE(Has("Post-Process: done"));
  EXPECT_FALSE(Exists(dir_ + "/demo.a80"));

  const auto& lines = Main().Log().Lines();
  // Named from the project's folder, so that the message stays in view.
  std::string mapped = "demo.p80:" + error_line + ": demo.p51(";
  auto found = std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(mapped); });
  ASSERT_NE(found, lines.end()) << LogText();
  int row = static_cast<int>(found - lines.begin());
  auto* view = Find<QListView>(Main(), "logView");
  QModelIndex index = view->model()->index(row, 0);
  EXPECT_TRUE(index.data(Qt::ForegroundRole).isValid());
  EXPECT_FALSE(view->model()->index(row - 1, 0).data(Qt::ForegroundRole).isValid());

  view->scrollTo(index);
  QTest::qWait(20);  // the scroll is laid out
  // A double-click as a mouse makes it: a click, then the second press.
  QPoint centre = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
  const LaunchRequest opened{editor, "", dir_ + "/", {"--line", error_line, project_}};
  EXPECT_EQ(launcher_.requests, (std::vector<LaunchRequest>{opened}));

  // From the keyboard: F4 goes to the next error line, Shift+F4 back, and
  // Return opens the one it is on.
  view->setCurrentIndex(view->model()->index(0, 0));
  EXPECT_EQ(Find<QAction>(Main(), "nextErrorAction")->shortcut(), QKeySequence(Qt::Key_F4));
  Find<QAction>(Main(), "nextErrorAction")->trigger();
  EXPECT_EQ(view->currentIndex().row(), row);
  Find<QAction>(Main(), "previousErrorAction")->trigger();  // none above: it stays
  EXPECT_EQ(view->currentIndex().row(), row);
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(launcher_.requests, (std::vector<LaunchRequest>{opened, opened}));
}

TEST_F(BuildAllTest, StopEndsTheRunningToolAndWhatItStarted) {
  std::string pid_file = work_.File("sleeper.pid");
  std::string compiler = WriteExecutable(
      work_.File("slow-compiler"), "#!/bin/sh\nsleep 60 &\necho $! > " + pid_file + ".part\nmv " +
                                       pid_file + ".part " + pid_file + "\nwait\n");
  ArrangeDemo("demo", compiler);
  BuildAll();
  ASSERT_TRUE(WaitUntil([&] { return Exists(pid_file); }));
  pid_t sleeper = std::stoi(ReadFile(pid_file));
  // The window is there for the user meanwhile.
  EXPECT_TRUE(Main().Building());
  QTest::qWait(50);
  EXPECT_TRUE(Main().Building());
  EXPECT_EQ(Find<QAction>(Main(), "stopAction")->shortcut(), QKeySequence(Qt::Key_Escape));

  Find<QAction>(Main(), "stopAction")->trigger();
  ASSERT_TRUE(WaitForTheBuild());
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(sleeper); }, 5000));
  EXPECT_EQ(Status(), "Build stopped during compile");
  EXPECT_EQ(Main().Log().Lines().back(), "Build stopped during compile");
  EXPECT_TRUE(Enabled("compileButton"));
  EXPECT_TRUE(Find<QAction>(Main(), "buildAllAction")->isEnabled());
}

TEST_F(BuildAllTest, AToolThatIsNotAProgramIsNeverOpened) {
  std::string notes = work_.File("tandor");
  WriteFile(notes, "not a program\n");
  ArrangeDemo("demo", notes);
  Click(Main(), "compileButton");
  BuildAll();
  ASSERT_TRUE(WaitForTheBuild());
  EXPECT_EQ(boxes_.messages, std::vector<std::string>(2, notes + " is not an executable program"));
  EXPECT_TRUE(launcher_.requests.empty());
  EXPECT_TRUE(Has(notes + " is not an executable program")) << LogText();
  EXPECT_TRUE(Has("Compile: not started")) << LogText();
  EXPECT_FALSE(Has("Compile: failed with exit status 1")) << LogText();
}

}  // namespace
}  // namespace merrow::test
