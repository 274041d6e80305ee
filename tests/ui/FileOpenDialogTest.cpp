#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "support/TempDir.h"
#include "ui/FileOpenDialog.h"

namespace merrow::test {
namespace {

/// Hands the next modal file dialog to `answer` from inside the dialog's
/// event loop, to check what it shows and then confirm or cancel it.
void AnswerNextDialog(std::function<void(QFileDialog&)> answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

// The dialog starts at the file it is given, belongs to the window that
// asked, which has the keyboard again afterwards, and the current folder
// follows the choice.
TEST(FileOpenDialog, StartsAtWhatIsChosenAndGivesTheKeyboardBack) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("first"));
  auto previous = std::filesystem::current_path();
  QWidget window;
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  QtFileOpenDialog open_dialog;
  std::string tool = dir.File("first/asm51");  // need not exist
  std::string typed = dir.File("first/new.p80");

  AnswerNextDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.parentWidget(), &window);
    EXPECT_EQ(dialog.windowTitle(), "Assembler Location");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Programs (all files) (*)", "A (*.exe)"}));
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), dir.File("first"));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(tool)});
    dialog.selectFile(QString::fromStdString(typed));
    QMetaObject::invokeMethod(&dialog, "accept");  // a protected slot
  });
  EXPECT_EQ(open_dialog.Execute({"Assembler Location", "Programs (all files)|*|A|*.exe", tool}),
            typed);
  EXPECT_EQ(std::filesystem::current_path(), dir.File("first"));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &window);

  // Nothing chosen yet: the current folder, and no name from another choice.
  // A file to make is created, not opened.
  AnswerNextDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "New Project");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "&Create");
    if (const char* folder = std::getenv("MERROW_SCREENSHOTS"))
      dialog.grab().save(QDir(folder).filePath("new-project-dialog.png"));
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), dir.File("first"));
    for (const QString& file : dialog.selectedFiles())
      EXPECT_FALSE(file.endsWith("new.p80")) << file.toStdString();
    dialog.reject();
  });
  EXPECT_EQ(open_dialog.Execute({"New Project", "Merrow Project file|*.p80", "", true}),
            std::nullopt);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &window);
  std::filesystem::current_path(previous);
}

TEST(FileOpenDialog, TurnsEachFilterPairIntoANameFilter) {
  EXPECT_EQ(NameFilters("Merrow Project file|*.p80"), QStringList{"Merrow Project file (*.p80)"});
  EXPECT_EQ(NameFilters("A|*.a|B|*.b;*.c"), (QStringList{"A (*.a)", "B (*.b;*.c)"}));
}

}  // namespace
}  // namespace merrow::test
