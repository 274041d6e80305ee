#include <QDir>
#include <QGroupBox>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>

#include "WindowFixture.h"
#include "tools/LaunchFile.h"

namespace merrow::test {
namespace {

using WindowLayout = WindowTest;

/// The controls of the main window's client area, each wholly inside it.
void ExpectNothingCut(QWidget& client) {
  const QRect area = client.rect();
  for (QWidget* control : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isVisibleTo(&client)) continue;
    EXPECT_TRUE(area.contains(control->geometry()))
        << control->objectName().toStdString() << " at " << control->x() << "," << control->y()
        << " " << control->width() << "x" << control->height() << " in " << area.width() << "x"
        << area.height();
  }
}

// The log takes the room the window gains; the buttons keep their places,
// the labels stay at the bottom, and below its minimum size the window
// does not go.
TEST_F(WindowLayout, TheLogTakesTheRoomTheWindowGains) {
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  StartUp();
  Main().show();
  QWidget& client = *Main().centralWidget();
  auto* log = Find<QListView>(Main(), "logView");
  auto* pre_process = Find<QPushButton>(Main(), "preProcessButton");
  const QRect button_at_design = pre_process->geometry();
  const QSize log_at_start = log->size();
  const QSize client_at_start = client.size();

  Main().resize(1260, 980);
  QApplication::processEvents();
  EXPECT_EQ(pre_process->geometry(), button_at_design);
  EXPECT_EQ(log->width(), log_at_start.width() + client.width() - client_at_start.width());
  EXPECT_EQ(log->height(), log_at_start.height() + client.height() - client_at_start.height());
  auto* project = Find<QLabel>(Main(), "projectLabel");
  EXPECT_GT(project->y(), log->mapTo(&client, QPoint(0, log->height())).y());
  EXPECT_EQ(client.height() - project->geometry().bottom(), 375 - 361);
  ExpectNothingCut(client);
  if (const char* folder = std::getenv("MERROW_SCREENSHOTS"))
    Main().grab().save(QDir(folder).filePath("main-window-large.png"));

  Main().resize(300, 200);
  QApplication::processEvents();
  EXPECT_GE(client.width(), 440);
  EXPECT_GE(client.height(), 300);
  ExpectNothingCut(client);
  EXPECT_GT(log->height(), 100);
  if (const char* folder = std::getenv("MERROW_SCREENSHOTS"))
    Main().grab().save(QDir(folder).filePath("main-window-small.png"));
}

// The first start shows an error line whole; a later one opens where and
// as large as the window was left.
TEST_F(WindowLayout, StartsWideEnoughForAnErrorLineThenAsItWasLeft) {
  StartUp();
  Main().show();
  QApplication::processEvents();
  auto* log = Find<QListView>(Main(), "logView");
  const QString error_line =
      "demo.p80:123: demo.p51(118): Error 34: Undefined identifier 'SENDBYTE' - a procedure, "
      "function or variable";
  EXPECT_GE(log->viewport()->width(), log->fontMetrics().horizontalAdvance(error_line))
      << Main().width();
  EXPECT_GT(Main().centralWidget()->height(), 375);
  if (const char* folder = std::getenv("MERROW_SCREENSHOTS"))
    Main().grab().save(QDir(folder).filePath("main-window-start.png"));

  Main().resize(1000, 700);
  QApplication::processEvents();
  const QSize left = Main().size();
  Main().close();
  StartUp();
  EXPECT_EQ(Main().size(), left);
}

// A line longer than the log is wide can be scrolled to its end, and its
// tooltip shows it whole.
TEST_F(WindowLayout, ALongLogLineScrollsAndShowsWholeInItsTooltip) {
  std::string folder = work_.File(std::string(150, 'f'));
  std::filesystem::create_directory(folder);
  Stored().Write(keys::kProjectPath, folder + "/demo.p80");
  SystemLauncher launcher;
  StartUp(&launcher);
  Main().show();
  Click(Main(), "editProjectButton");  // a short line first: the rows take the longest's width
  Click(Main(), "viewCompilerListingButton");
  QApplication::processEvents();
  auto* log = Find<QListView>(Main(), "logView");
  ASSERT_EQ(log->model()->rowCount(), 2);
  QModelIndex longest = log->model()->index(1, 0);
  const QString text = longest.data().toString();
  EXPECT_EQ(longest.data(Qt::ToolTipRole).toString(), text);
  const int text_width = log->fontMetrics().horizontalAdvance(text);
  ASSERT_GT(text_width, log->viewport()->width());
  EXPECT_GE(log->horizontalScrollBar()->maximum() + log->viewport()->width(), text_width);
}

}  // namespace
}  // namespace merrow::test
