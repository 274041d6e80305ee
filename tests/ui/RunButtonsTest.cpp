#include <filesystem>

#include "WindowFixture.h"
#include "common/Clock.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "project/ToolChain.h"

namespace merrow::test {
namespace {

class RunButtonsTest : public WindowTest {
 protected:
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
    std::vector<std::string> pre;
    std::vector<std::string> pre_then_post;
  };
  DirectLogs DirectRunLogs() {
    RunState state;
    LineListLog log;
    RecordingBoxes boxes;
    FixedClock clock("1.1.2026", "12:00:00");
    PreProcess(project_, state, log, boxes, clock);
    DirectLogs logs{log.Lines(), {}};
    PostProcess(project_, state, log, boxes);
    logs.pre_then_post = log.Lines();
    return logs;
  }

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
  std::filesystem::remove(work_.File("demo.a80"));
  Stored().Write(keys::kProjectPath, project_);
  StartUp();

  Click(Main(), "preProcessButton");
  EXPECT_TRUE(Exists(work_.File("demo.p51")));
  Click(Main(), "postProcessButton");
  EXPECT_TRUE(Exists(work_.File("demo.a80")));
  EXPECT_EQ(Main().Log().Lines(), expected.pre_then_post);
  EXPECT_EQ(ShownRows(), expected.pre_then_post);
  EXPECT_TRUE(boxes_.messages.empty());
  EXPECT_TRUE(boxes_.errors.empty());

  // A second pre-processing run starts the log afresh.
  Click(Main(), "preProcessButton");
  EXPECT_EQ(Main().Log().Lines(), expected.pre);
}

TEST_F(RunButtonsTest, AFailureIsShownAndTheProgramGoesOn) {
  std::filesystem::remove(work_.File("demo.a51"));
  Stored().Write(keys::kProjectPath, project_);
  StartUp();
  Click(Main(), "preProcessButton");
  std::vector<std::string> pre_lines = Main().Log().Lines();
  Click(Main(), "postProcessButton");
  EXPECT_EQ(boxes_.errors, std::vector<std::string>{"File not found."});
  EXPECT_EQ(Main().Log().Lines(), pre_lines);
  EXPECT_FALSE(Exists(work_.File("demo.a80")));

  Click(Main(), "preProcessButton");  // the window still works
  EXPECT_EQ(Main().Log().Lines(), pre_lines);
}

TEST_F(RunButtonsTest, AMissingProjectShowsTheMessageAndCreatesNothing) {
  TempDir current;
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(current.Path());  // where the placeholder's names would land
  StartUp();
  Click(Main(), "preProcessButton");
  std::filesystem::current_path(previous);
  EXPECT_EQ(boxes_.messages, std::vector<std::string>{kProjectNotFoundMessage});
  EXPECT_TRUE(std::filesystem::is_empty(current.Path()));
  EXPECT_TRUE(Main().Log().Lines().empty());
}

}  // namespace
}  // namespace merrow::test
