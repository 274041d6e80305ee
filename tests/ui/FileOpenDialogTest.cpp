#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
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

TEST(FileOpenDialog, RemembersTheLastPathAndFollowsIt) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("first"));
  auto previous = std::filesystem::current_path();
  QtFileOpenDialog open_dialog;
  std::string typed = dir.File("first/new.p80");  // need not exist

  AnswerNextDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Merrow Project file (*.p80)"});
    dialog.selectFile(QString::fromStdString(typed));
    QMetaObject::invokeMethod(&dialog, "accept");  // a protected slot
  });
  EXPECT_EQ(open_dialog.Execute("Merrow Project file|*.p80"), typed);
  EXPECT_EQ(std::filesystem::current_path(), dir.File("first"));

  AnswerNextDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.nameFilters(), QStringList{"ASM51 assembler .exe file (*.exe)"});
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(typed)});
    dialog.reject();
  });
  EXPECT_EQ(open_dialog.Execute("ASM51 assembler .exe file|*.exe"), std::nullopt);
  std::filesystem::current_path(previous);
}

TEST(FileOpenDialog, TurnsEachFilterPairIntoANameFilter) {
  EXPECT_EQ(NameFilters("Merrow Project file|*.p80"), QStringList{"Merrow Project file (*.p80)"});
  EXPECT_EQ(NameFilters("A|*.a|B|*.b;*.c"), (QStringList{"A (*.a)", "B (*.b;*.c)"}));
}

}  // namespace
}  // namespace merrow::test
