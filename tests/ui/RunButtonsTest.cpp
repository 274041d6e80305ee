/*
 * Presses the window's run buttons and checks the log, the files written and the boxes shown. The
 * expected lines come from calling the pre- and post-processing runs directly on the same project,
 * so the window is held to what those runs do. No compiler runs here: the fixture supplies
 * demo.a51, and its file time is set to that of demo.p51 wherever a finished compile is meant.
 * That step belongs between the two runs, because post-processing refuses an output older than its
 * source. The project path is stored before the window starts.
 */
#include <QApplication>
#include <QListView>
#include <filesystem>
#include <functional>

#include "WindowFixture.h"
#include "common/Clock.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "project/ToolChain.h"

namespace merrow::test {
namespace {

// Each test begins with a source and a matching compiler output in work_, but with no demo.p51 or
// demo.a80; those appear only when a run writes them.
class RunButtonsTest : public WindowTest {
 protected:
  // Delay has its body in the source as inline assembler, while demo.a51 holds only a stub under
  // the same label. Post-processing has to replace the one with the other, so the two files must
  // keep matching names.
  RunButtonsTest() {
    WriteFile(project_, CrLfLines({"program demo;", "{ Strings }", "START AT $8000",
                                   "Hello := 'Hello';", "", "PROCEDURE Delay; {*ASSEMBLER}",
                                   "BEGIN", "  MOV R7,#10", "END;", "begin c := 'A'; end."}));
    WriteFile(work_.File("demo.a51"),
              CrLfLines({"DELAY:", "\tMOV\tR7,#0", "\tRET", "MAIN:", "\tSJMP\tMAIN",
                         std::string(kRelocateSegmentMarker), std::string(kEndLine)}));
  }

  /// The log lines the GUI-free runs give for the project: after the
  /// pre-processing run, and after the post-processing run that follows it.
  struct DirectLogs {
    // A copy taken before post-processing adds to the same log.
    std::vector<std::string> pre;
    // Starts with the lines of pre, so the post-processing lines alone are what follows the first
    // pre.size() entries.
    std::vector<std::string> pre_then_post;
  };
  // One RunState and one log go through both runs, as in a window where the buttons are pressed in
  // turn. Compiled() stands between them because PreProcess has just written a demo.p51 newer than
  // the fixture's demo.a51. The outputs stay on disk, so a caller that wants to see the window
  // write demo.a80 removes it first.
  DirectLogs DirectRunLogs() {
    RunState state;
    LineListLog log;
    RecordingBoxes boxes;
    FixedClock clock("1.1.2026", "12:00:00");
    PreProcess(project_, state, log, boxes, clock);
    Compiled();
    DirectLogs logs{log.Lines(), {}};
    PostProcess(project_, state, log, boxes);
    logs.pre_then_post = log.Lines();
    return logs;
  }

  /// The compiler output as a compile after pre-processing leaves it.
  void Compiled() { SameTimeAs(work_.File("demo.a51"), work_.File("demo.p51")); }

  // Reads the rows through the model's data(), as the list view does, so a test can compare what
  // is displayed with the stored Lines().
  std::vector<std::string> ShownRows() {
    std::vector<std::string> rows;
    const LogModel& model = Main().Log();
    for (int row = 0; row < model.rowCount(); ++row)
      rows.push_back(model.index(row).data().toString().toStdString());
    return rows;
  }

  std::string project_ = work_.File("demo.p80");
};

TEST_F(RunButtonsTest, PreAndPostProcessFillTheLogAsTheRunsDo) {
  const DirectLogs expected = DirectRunLogs();
  ASSERT_FALSE(expected.pre.empty());
  // The direct run left this file; without the removal, the check that the button creates it would
  // pass on the old one.
  std::filesystem::remove(work_.File("demo.a80"));
  Stored().Write(keys::kProjectPath, project_);
  StartUp();

  Click(Main(), "preProcessButton");
  EXPECT_TRUE(Exists(work_.File("demo.p51")));
  Compiled();
  Click(Main(), "postProcessButton");
  EXPECT_TRUE(Exists(work_.File("demo.a80")));
  // Post-Process adds to the log that Pre-Process began, so both runs' lines are expected.
  EXPECT_EQ(Main().Log().Lines(), expected.pre_then_post);
  EXPECT_EQ(ShownRows(), expected.pre_then_post);
  EXPECT_TRUE(boxes_.messages.empty());
  EXPECT_TRUE(boxes_.errors.empty());

  // A second pre-processing run starts the log afresh.
  Click(Main(), "preProcessButton");
  EXPECT_EQ(Main().Log().Lines(), expected.pre);
}

TEST_F(RunButtonsTest, AProblemLineFailsTheStepAsInABuild) {
  // The step goes to its end, but what it logged is wrong.
  struct Case {
    const char* button;
    std::function<void()> arrange;
    std::string status;
  } const cases[] = {
      {"preProcessButton",
       [&] {
         // The source loses its START AT line, its string and its procedure.
         WriteFile(project_, CrLfLines({"program demo;", "{ Strings }", "begin end."}));
       },
       "Pre-Process: failed"},
      {"postProcessButton",
       [&] {
         // This output has no DELAY label, no segment marker and no end line.
         WriteFile(work_.File("demo.a51"), CrLfLines({"MAIN:", "\tSJMP\tMAIN"}));
         Compiled();
       },
       "Post-Process: failed"},
  };
  // Both good files are kept so that each case starts from them and not from what the case before
  // it broke.
  const std::string source = ReadFile(project_);
  const std::string compiled = ReadFile(work_.File("demo.a51"));
  Stored().Write(keys::kProjectPath, project_);
  StartUp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    WriteFile(project_, source);
    WriteFile(work_.File("demo.a51"), compiled);
    // Gives the Post-Process case the earlier run it follows, and shows that the error line found
    // later comes from the change made by arrange().
    Click(Main(), "preProcessButton");  // no problem here
    ASSERT_EQ(LogText().find("Error - "), std::string::npos) << LogText();
    Compiled();
    c.arrange();
    Click(Main(), c.button);
    EXPECT_TRUE(LogText().find("Error - ") != std::string::npos) << LogText();
    EXPECT_EQ(Text("buildStatusLabel"), c.status);
    // A problem line is told by the log and the status label alone, without a box.
    EXPECT_TRUE(boxes_.messages.empty());
  }
}

TEST_F(RunButtonsTest, PostProcessRefusesACompilerOutputOlderThanItsSource) {
  Stored().Write(keys::kProjectPath, project_);
  StartUp();
  Click(Main(), "preProcessButton");
  // A compile that failed left the earlier output.
  std::filesystem::last_write_time(
      work_.File("demo.a51"),
      std::filesystem::last_write_time(work_.File("demo.p51")) - std::chrono::seconds(1));
  // Taken before the click, to show that a refused run neither clears the log nor adds to it.
  const std::vector<std::string> pre_lines = Main().Log().Lines();
  Click(Main(), "postProcessButton");
  EXPECT_EQ(boxes_.messages,
            std::vector<std::string>{"demo.a51 is older than demo.p51: compile the project first"});
  EXPECT_FALSE(Exists(work_.File("demo.a80")));
  EXPECT_EQ(Main().Log().Lines(), pre_lines);
}

TEST_F(RunButtonsTest, ALongLogEndsWithItsLastLineInView) {
  std::vector<std::string> source = {"Strings", "START AT $8000"};
  for (int i = 0; i < 5000; ++i) source.push_back('S' + std::to_string(i) + " := 'x';");
  WriteFile(project_, CrLfLines(source));
  Stored().Write(keys::kProjectPath, project_);
  StartUp();
  Main().show();
  Click(Main(), "preProcessButton");
  QApplication::processEvents();  // the one scroll, once the run's lines are in
  auto* view = Find<QListView>(Main(), "logView");
  const int last = view->model()->rowCount() - 1;
  // Rows count from 0, so 5,002 as the last index means 5,003 lines in the log for 5,000 strings.
  ASSERT_EQ(last, 5000 + 2);
  EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->model()->index(last, 0))));
  // With uniform sizes the view measures one row and not thousands, which keeps a long log quick
  // to lay out.
  EXPECT_TRUE(view->uniformItemSizes());
}

TEST_F(RunButtonsTest, AFailureIsShownAndTheProgramGoesOn) {
  // Without the compiler output, Post-Process fails with an error box, where an outdated one gets
  // a message box.
  std::filesystem::remove(work_.File("demo.a51"));
  Stored().Write(keys::kProjectPath, project_);
  StartUp();
  Click(Main(), "preProcessButton");
  std::vector<std::string> pre_lines = Main().Log().Lines();
  Click(Main(), "postProcessButton");
  EXPECT_EQ(boxes_.errors, std::vector<std::string>{"File not found.\n" + work_.File("demo.a51")});
  EXPECT_EQ(Main().Log().Lines(), pre_lines);
  EXPECT_FALSE(Exists(work_.File("demo.a80")));

  Click(Main(), "preProcessButton");  // the window still works
  EXPECT_EQ(Main().Log().Lines(), pre_lines);
}

TEST_F(RunButtonsTest, WithoutAProjectEveryButtonSaysSoAndCreatesNothing) {
  TempDir current;
  // The working folder belongs to the whole test process, so it is put back before the checks and
  // before the temporary folder goes.
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(current.Path());  // where the placeholder's names would land
  StartUp();
  const char* buttons[] = {"preProcessButton",  "compileButton",    "viewCompilerListingButton",
                           "postProcessButton", "assembleButton",   "viewAssemblerListingButton",
                           "linkButton",        "editProjectButton"};
  for (const char* button : buttons) Click(Main(), button);
  std::filesystem::current_path(previous);
  // One message for each button: eight clicks, eight equal entries.
  EXPECT_EQ(
      boxes_.messages,
      std::vector<std::string>(
          std::size(buttons), "No project chosen - double click the Project label to choose one."));
  EXPECT_TRUE(launcher_.requests.empty());
  EXPECT_TRUE(std::filesystem::is_empty(current.Path()));
  EXPECT_TRUE(Main().Log().Lines().empty());

  // A chosen project that is missing gets the pre-processing run's own message.
  Stored().Write(keys::kProjectPath, work_.File("missing.p80"));
  StartUp();
  // Drops the eight messages from above, so only the new one is compared.
  boxes_.messages.clear();
  Click(Main(), "preProcessButton");
  EXPECT_EQ(boxes_.messages, std::vector<std::string>{kProjectNotFoundMessage});
}

TEST_F(RunButtonsTest, PostProcessWithoutThisWindowsRunReadsTheSourceFirst) {
  const DirectLogs direct = DirectRunLogs();  // the outputs of an earlier program run
  // Cuts off the pre-processing lines: the window's log should hold only what post-processing
  // adds.
  const std::vector<std::string> post(direct.pre_then_post.begin() + direct.pre.size(),
                                      direct.pre_then_post.end());
  ASSERT_EQ(post.front(), "Assembler procedure DELAY processed");
  const std::string a80 = ReadFile(work_.File("demo.a80"));
  std::filesystem::remove(work_.File("demo.a80"));
  Stored().Write(keys::kProjectPath, project_);
  StartUp();
  // No run of this window's: the stub goes all the same, and the inline
  // assembler comes in.
  Click(Main(), "postProcessButton");
  // The source is read for its procedures without logging that reading, or there would be more
  // lines here than in post.
  EXPECT_EQ(Main().Log().Lines(), post);
  EXPECT_EQ(ReadFile(work_.File("demo.a80")), a80);
  // A second Post-Process, after the first used the procedure list up.
  Click(Main(), "postProcessButton");
  EXPECT_EQ(ReadFile(work_.File("demo.a80")), a80);
  EXPECT_TRUE(boxes_.errors.empty());
}

}  // namespace
}  // namespace merrow::test
