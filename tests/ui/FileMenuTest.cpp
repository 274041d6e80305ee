#include <QAction>
#include <QMenu>

#include "WindowFixture.h"
#include "board/BoardTemplate.h"
#include "project/NewProject.h"

namespace merrow::test {
namespace {

using FileMenu = WindowTest;

void Trigger(QWidget& window, const char* action) {
  auto* found = window.findChild<QAction*>(action);
  ASSERT_NE(found, nullptr) << action;
  found->trigger();
}

// Open Project (Ctrl+O) takes the project as the label does; each project
// opened goes first in Open Recent, from where it opens again.
TEST_F(FileMenu, OpenProjectAndOpenRecent) {
  StartUp();
  EXPECT_EQ(Find<QAction>(Main(), "openProjectAction")->shortcut(), QKeySequence("Ctrl+O"));
  auto* recent = Find<QMenu>(Main(), "recentMenu");
  EXPECT_FALSE(recent->isEnabled());
  std::string first = work_.File("first.p80");
  std::string second = work_.File("second & more.p80");
  dialog_.answers = {first, second};
  Trigger(Main(), "openProjectAction");
  Trigger(Main(), "openProjectAction");
  EXPECT_EQ(dialog_.filters, std::vector<std::string>(2, "Merrow Project file|*.p80"));
  EXPECT_EQ(dialog_.starts, (std::vector<std::string>{"", first}));
  EXPECT_EQ(Main().ProjectPath(), second);
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text().toStdString(), "&1 " + work_.File("second && more.p80"));
  EXPECT_EQ(recent->actions()[1]->text().toStdString(), "&2 " + first);

  recent->actions()[1]->trigger();
  EXPECT_EQ(Main().ProjectPath(), first);
  EXPECT_EQ(Stored().Read(keys::kProjectPath), first);
  // A later start shows the list as it was left.
  StartUp();
  recent = Find<QMenu>(Main(), "recentMenu");
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text().toStdString(), "&1 " + first);
}

// New Project writes the template where the user says and opens it; over
// a file that is there it writes nothing.
TEST_F(FileMenu, NewProjectWritesTheTemplateAndNeverOverAFile) {
  StartUp();
  dialog_.answers = {work_.File("blinker"), work_.File("blinker.p80")};
  Trigger(Main(), "newProjectAction");
  std::string project = work_.File("blinker.p80");
  EXPECT_EQ(ReadFile(project), NewProjectSource(project));
  EXPECT_EQ(Main().ProjectPath(), project);
  EXPECT_EQ(Text("projectLabel"), "Project : " + project);

  WriteFile(project, "mine\n");
  Trigger(Main(), "newProjectAction");
  EXPECT_EQ(boxes_.messages,
            std::vector<std::string>{project + " already exists - Merrow does not write over it."});
  EXPECT_EQ(ReadFile(project), "mine\n");
  EXPECT_EQ(dialog_.starts, (std::vector<std::string>{"", work_.Path() + "/"}));
  EXPECT_EQ(dialog_.titles, std::vector<std::string>(2, "New Project (new file)"));
}

// New Project for a Chip writes that chip's template and its board file.
TEST_F(FileMenu, NewProjectForAChipWritesItsTemplateAndBoard) {
  StartUp();
  auto* menu = Find<QMenu>(Main(), "newChipProjectMenu");
  ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(std::size(kChips)));
  dialog_.answers = {work_.File("hello")};
  Trigger(Main(), "newProjectForSTC89C52RC");
  std::string project = work_.File("hello.p80");
  EXPECT_EQ(ReadFile(project), BoardTemplateSource(project, *FindChip("STC89C52RC")));
  EXPECT_EQ(ReadFile(work_.File("hello.board")),
            "[board]\r\nChip=STC89C52RC\r\nClock=11.0592MHz\r\n[programmer]\r\n"
            "Command=stcgal -P stc89 -p %p %f\r\nPort=/dev/ttyUSB0\r\n");
  EXPECT_EQ(Main().ProjectPath(), project);
  EXPECT_EQ(dialog_.titles, std::vector<std::string>{"New Project for the STC89C52RC (new file)"});
}

}  // namespace
}  // namespace merrow::test
