#include <QDir>
#include <QListView>
#include <QPixmap>
#include <cstdlib>

#include "WindowFixture.h"

namespace merrow::test {
namespace {

/// Renders each window; with MERROW_SCREENSHOTS set to a folder, the
/// pictures are saved there to be looked at.
TEST_F(WindowTest, EachWindowRendersAtItsDesignedSize) {
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  SystemLauncher launcher;
  StartUp(&launcher);
  Main().show();
  for (const char* button :
       {"viewCompilerListingButton", "viewAssemblerListingButton", "editProjectButton"})
    Click(Main(), button);  // each logs that its file is missing: rows for the log
  auto* log = Find<QListView>(Main(), "logView");
  ASSERT_GT(log->model()->rowCount(), 2);
  EXPECT_EQ(log->visualRect(log->model()->index(1, 0)).height(), 13);
  OptionsDialog().show();
  windows_.about_box->show();
  const char* folder = std::getenv("MERROW_SCREENSHOTS");
  struct Shot {
    QWidget* window;
    const char* file;
    QSize client;
  } const shots[] = {{&Main(), "main-window.png", {528, 375}},
                     {&OptionsDialog(), "options-dialog.png", {253, 209}},
                     {windows_.about_box, "about-box.png", {298, 225}}};
  for (const Shot& shot : shots) {
    QPixmap picture = shot.window->grab();
    ASSERT_FALSE(picture.isNull()) << shot.file;
    QWidget* client = shot.window == &Main() ? Main().centralWidget() : shot.window;
    EXPECT_EQ(client->size(), shot.client) << shot.file;
    if (folder) picture.save(QDir(folder).filePath(shot.file));
  }
}

}  // namespace
}  // namespace merrow::test
