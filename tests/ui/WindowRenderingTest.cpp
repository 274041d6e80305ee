#include <QDir>
#include <QListView>
#include <QPixmap>
#include <cstdlib>

#include "WindowFixture.h"

namespace merrow::test {
namespace {

using WindowRendering = WindowTest;

/// Renders each window; with MERROW_SCREENSHOTS set to a folder, the
/// pictures are saved there to be looked at. Each control shows whole
/// inside its window, and the log's rows hold a line of text each.
TEST_F(WindowRendering, EachWindowShowsEveryControlWhole) {
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  SystemLauncher launcher;
  StartUp(&launcher);
  Main().show();
  for (const char* button :
       {"viewCompilerListingButton", "viewAssemblerListingButton", "editProjectButton"})
    Click(Main(), button);  // each logs that its file is missing: rows for the log
  auto* log = Find<QListView>(Main(), "logView");
  ASSERT_GT(log->model()->rowCount(), 2);
  EXPECT_GE(log->visualRect(log->model()->index(1, 0)).height(), log->fontMetrics().ascent());
  OptionsDialog().show();
  windows_.about_box->show();
  const char* folder = std::getenv("MERROW_SCREENSHOTS");
  struct Shot {
    QWidget* window;
    const char* file;
  } const shots[] = {{&Main(), "main-window.png"},
                     {&OptionsDialog(), "options-dialog.png"},
                     {windows_.about_box, "about-box.png"}};
  for (const Shot& shot : shots) {
    QPixmap picture = shot.window->grab();
    ASSERT_FALSE(picture.isNull()) << shot.file;
    QWidget* client = shot.window == &Main() ? Main().centralWidget() : shot.window;
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisible()) continue;
      EXPECT_TRUE(client->rect().contains(control->geometry()))
          << shot.file << ": " << control->objectName().toStdString() << " lies outside";
    }
    if (folder) picture.save(QDir(folder).filePath(shot.file));
  }
}

}  // namespace
}  // namespace merrow::test
