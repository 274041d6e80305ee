/*
 * Clicks the main window's tool buttons with small shell scripts standing in for the tools, and
 * compares the log, the status label, the message boxes and the settings with what each step
 * should leave. Each test stores the project path before StartUp(). Compile, Assemble and Link run
 * their tool while the window's event loop goes on, so a test has to wait for Building() to turn
 * false. Viewing and editing go through a launcher instead: the fixture's, whose requests are
 * compared, or a real one passed to StartUp() to see how failures are reported.
 */
#include <QAction>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>

#include "WindowFixture.h"
#include "tools/CommandText.h"
#include "tools/LaunchFile.h"
#include "tools/ToolLaunches.h"
#include "ui/DesktopLauncher.h"

namespace merrow::test {
namespace {

/// The window's tool buttons run their step as Build All does, without
/// waiting: the command, the tool's output and the step's end in the log.
class ToolButtons : public WindowTest {
 protected:
  /// Clicks `button`, then lets the window run until its tool has ended.
  std::vector<std::string> RunButton(const char* button) {
    // The log keeps growing through a test, so the count taken before the click marks where this
    // run's lines begin.
    const size_t before = Main().Log().Lines().size();
    Click(Main(), button);
    // This is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value. After a timeout the lines logged so far are still returned.
    EXPECT_TRUE(WaitUntil([this] { return !Main().Building(); }));
    const std::vector<std::string>& lines = Main().Log().Lines();
    return std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end());
  }
  // The expected command comes from PlanLaunch and CommandText, so the tests check that the log
  // shows the planned command and not how one is spelled.
  static std::string Command(const LaunchRequest& request) {
    return CommandText(PlanLaunch(request));
  }
  std::string Status() { return Text("buildStatusLabel"); }
  void Trigger(const char* action) { Find<QAction>(Main(), action)->trigger(); }

  /// A tool that shows its arguments and writes the outputs it is named.
  static constexpr const char* kEchoingTool =
      "#!/bin/sh\nfor a; do echo \"[$a]\"; case $a in *.a51) : >\"$a\";; esac; done\n"
      "case $1 in *.a80) : >\"${1%.a80}.lst\";; esac\n";
};

TEST_F(ToolButtons, CompileUsesTheDialogsControlsSavedOrNot) {
  std::string compiler = WriteExecutable(work_.File("tandor"), kEchoingTool);
  Stored().Write(keys::kCompilerPath, compiler);
  Stored().Write(keys::kProjectPath, work_.File("my demo.p80"));
  StartUp();
  // The file names stay whole, as merrow-cli passes them.
  const LaunchRequest request{
      compiler, "-d -x4000", work_.Path() + "/", {"my demo.p51", "my demo.a51", "my demo.l51"}};
  // The script prints each argument in brackets on its own line. The option string must therefore
  // come apart into [-d] and [-x4000], while "my demo.p51" arrives as one argument despite its
  // blank.
  const std::vector<std::string> expected = {Command(request), "[-d]",          "[-x4000]",
                                             "[my demo.p51]",  "[my demo.a51]", "[my demo.l51]",
                                             "Compile: done"};

  OptionsDialog().show();
  QTest::mouseClick(Box("debugCheckBox"), Qt::LeftButton);
  StartField()->clear();
  QTest::keyClicks(StartField(), "4000");
  EXPECT_EQ(RunButton("compileButton"), expected);
  EXPECT_EQ(Status(), "Compile: done");
  // The run used the ticked box, yet the store still gives the default, since OK has not been
  // clicked.
  EXPECT_EQ(Stored().Read(keys::kCompilerDebug), "false");

  // The close button hides the dialog and keeps the changes, unsaved.
  OptionsDialog().close();
  EXPECT_FALSE(OptionsDialog().isVisible());
  EXPECT_EQ(RunButton("compileButton"), expected);
  EXPECT_EQ(Stored().Read(keys::kCompilerStart), "8000");

  OptionsDialog().show();
  Click(OptionsDialog(), "okButton");
  EXPECT_FALSE(OptionsDialog().isVisible());
  EXPECT_EQ(Stored().Read(keys::kCompilerDebug), "true");
  // OK saves all three controls, including this box, which the test never touched.
  EXPECT_EQ(Stored().Read(keys::kCompilerStop), "false");
  EXPECT_EQ(Stored().Read(keys::kCompilerStart), "4000");
  EXPECT_TRUE(launcher_.requests.empty());
}

TEST_F(ToolButtons, AToolsFailureEndsItsStepInTheLog) {
  Stored().Write(keys::kCompilerPath,
                 WriteExecutable(work_.File("tandor"), "#!/bin/sh\necho 'Syntax error'\nexit 3\n"));
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  StartUp();
  std::vector<std::string> lines = RunButton("compileButton");
  // The three lines are the command, the tool's output and the end of the step. The exit status
  // appears in the log, while the status label says only that the step failed.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Syntax error");
  EXPECT_EQ(lines[2], "Compile: failed with exit status 3");
  EXPECT_EQ(Status(), "Compile: failed");
}

TEST_F(ToolButtons, StopEndsAButtonsToolAndNoSecondRunStartsBesideIt) {
  // With exec, sleep takes the place of the shell, so the process that Stop ends is the sleeper
  // itself and no child is left behind. The echo before it tells the test that the tool is really
  // running.
  Stored().Write(keys::kCompilerPath,
                 WriteExecutable(work_.File("tandor"), "#!/bin/sh\necho started\nexec sleep 60\n"));
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  StartUp();
  Main().show();
  Click(Main(), "compileButton");
  // Two lines are the command and "started"; waiting for both keeps the clicks below from coming
  // before the tool runs.
  ASSERT_TRUE(WaitUntil([this] { return Main().Log().Lines().size() == 2; }));
  EXPECT_EQ(Main().Log().Lines()[1], "started");
  EXPECT_EQ(Status(), "Compile: running");
  // The window does not wait: the other buttons stay usable, but a second
  // tool, Build All or a run that writes the project's files is refused.
  EXPECT_TRUE(Find<QPushButton>(Main(), "preProcessButton")->isEnabled());
  Trigger("buildAllAction");
  Click(Main(), "compileButton");
  Click(Main(), "preProcessButton");
  // Each of the three attempts gets the same message, which names the running step, Compile, and
  // not the one asked for. The log stays at two lines, so a refused run leaves no trace there.
  EXPECT_EQ(boxes_.messages,
            std::vector<std::string>(
                3,
                "Compile is still running - wait for it to end, or stop it with Build > Stop "
                "(Esc)."));
  EXPECT_EQ(Main().Log().Lines().size(), 2u);

  QElapsedTimer timer;
  timer.start();
  Trigger("stopAction");
  ASSERT_TRUE(WaitUntil([this] { return !Main().Building(); }));
  // The script would sleep for 60 seconds, so an end within two can only come from Stop.
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_EQ(Main().Log().Lines().back(), "Compile: stopped");
  EXPECT_EQ(Status(), "Compile: stopped");
  EXPECT_FALSE(Find<QAction>(Main(), "stopAction")->isEnabled());
}

TEST_F(ToolButtons, MissingToolsShowTheirMessagesAndStartNothing) {
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  StartUp();
  Click(Main(), "compileButton");
  Click(Main(), "assembleButton");
  Click(Main(), "linkButton");
  // Neither tool path is stored and no demo.bat is written. The messages come in the order of the
  // clicks, and the batch file's name is derived from the project: demo.p80 gives demo.bat in the
  // same folder.
  EXPECT_EQ(boxes_.messages,
            (std::vector<std::string>{kCompilerNotFoundMessage, kAssemblerNotFoundMessage,
                                      LinkBatchNotFoundMessage(work_.File("demo.bat"))}));
  EXPECT_TRUE(launcher_.requests.empty());
}

TEST_F(ToolButtons, AssembleAndLinkRunTheirToolsViewAndEditOpenTheirFiles) {
  std::string assembler = WriteExecutable(work_.File("asm51"), kEchoingTool);
  std::string batch = WriteExecutable(work_.File("demo.bat"), "#!/bin/sh\necho \"linking $1\"\n");
  std::string project = work_.File("demo.p80");
  Stored().Write(keys::kAssemblerPath, assembler);
  Stored().Write(keys::kProjectPath, project);
  StartUp();
  std::string dir = work_.Path() + "/";
  EXPECT_EQ(RunButton("assembleButton"),
            (std::vector<std::string>{Command({assembler, "", dir, {"demo.a80"}}), "[demo.a80]",
                                      "Assemble: done"}));
  // The batch file gets its own name as its first argument, so $1 prints as demo.bat.
  EXPECT_EQ(RunButton("linkButton"),
            (std::vector<std::string>{Command({batch, "", dir, {"demo.bat"}}), "linking demo.bat",
                                      "Link: done"}));
  for (const char* button :
       {"viewCompilerListingButton", "viewAssemblerListingButton", "editProjectButton"})
    Click(Main(), button);
  // Without an editor command each file is itself the thing to open, with no options and no
  // folder. Both listings are named after the project: demo.l51 from the compiler, demo.lst from
  // the assembler.
  EXPECT_EQ(launcher_.requests, (std::vector<LaunchRequest>{{work_.File("demo.l51"), "", ""},
                                                            {work_.File("demo.lst"), "", ""},
                                                            {project, "", ""}}));
  EXPECT_TRUE(boxes_.messages.empty());

  // With an editor command, Edit Project opens the source in that editor.
  std::string editor = WriteExecutable(work_.File("editor"), "#!/bin/sh\n");
  // This is stored after StartUp(), so the click must read the setting afresh. In the request %l
  // has become 1 and %f the project's full path, each an argument of its own.
  Stored().Write(keys::kEditorCommand, editor + " --line %l %f");
  Click(Main(), "editProjectButton");
  EXPECT_EQ(launcher_.requests.back(), (LaunchRequest{editor, "", dir, {"--line", "1", project}}));
}

TEST_F(ToolButtons, AFileThatCannotBeOpenedIsReportedInTheLog) {
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  // The real launcher is needed here because the error text comes from the system; demo.l51 is
  // never written, so opening it has to fail.
  SystemLauncher real;
  StartUp(&real);
  Click(Main(), "viewCompilerListingButton");
  EXPECT_EQ(Main().Log().Lines(),
            std::vector<std::string>{"Unable to open " + work_.File("demo.l51") +
                                     ": No such file or directory"});
}

TEST_F(ToolButtons, AFileThatNoProgramOpensIsNamedInTheLog) {
  // An opener that finds no program for the file, as xdg-open says so.
  std::string bin = work_.File("bin");
  std::filesystem::create_directory(bin);
  // The script's folder goes first in PATH, so it is found ahead of an xdg-open installed on the
  // machine.
  WriteExecutable(bin + "/xdg-open", "#!/bin/sh\nexit 3\n");
  std::string path = std::getenv("PATH");
  ::setenv("PATH", (bin + ":" + path).c_str(), 1);
  std::string listing = work_.File("demo.l51");
  // The listing must exist this time, so that the failure comes from the opener's exit status and
  // not from a missing file.
  WriteFile(listing, "listing\n");
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  DesktopLauncher desktop;
  StartUp(&desktop);
  // The opener has to be found while PATH is changed; the old value is put back straight after the
  // click, before the wait, so that later tests do not meet the script.
  Click(Main(), "viewCompilerListingButton");
  ::setenv("PATH", path.c_str(), 1);
  // The opener's exit status arrives after the click has returned. The loop lets events run
  // through qWait until a line is logged, for at most ten seconds.
  QElapsedTimer timer;
  timer.start();
  while (Main().Log().Lines().empty() && timer.elapsed() < 10000) QTest::qWait(10);
  EXPECT_EQ(Main().Log().Lines(),
            std::vector<std::string>{"No program opened " + listing +
                                     " (the desktop's opener exited with status 3)"});
}

}  // namespace
}  // namespace merrow::test
