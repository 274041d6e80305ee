// The window's parts on their own: the boxes, the real file-open dialog, the
// text shown for bytes, how each window renders, and the program icon.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "WindowFixture.h"
#include "ui/Appearance.h"
#include "ui/Boxes.h"
#include "ui/FileOpenDialog.h"
#include "ui/TextBridge.h"

namespace merrow::test {
namespace {

TEST(Boxes, MessageAndErrorBoxesHaveOneOkThatEnterAndEscPress) {
  struct Case {
    std::unique_ptr<QMessageBox> box;
    QMessageBox::Icon icon;
  };
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    Case cases[] = {{MakeMessageBox("File <b> & more"), QMessageBox::NoIcon},
                    {MakeErrorBox("File <b> & more"), QMessageBox::Critical}};
    for (Case& c : cases) {
      EXPECT_EQ(c.box->windowTitle(), "Pascal for 8051");
      EXPECT_EQ(c.box->icon(), c.icon);
      EXPECT_EQ(c.box->text(), "File <b> & more");
      EXPECT_EQ(c.box->textFormat(), Qt::PlainText);
      ASSERT_EQ(c.box->buttons().size(), 1);
      EXPECT_EQ(c.box->standardButton(c.box->buttons()[0]), QMessageBox::Ok);
      c.box->show();
      QTest::keyClick(c.box.get(), static_cast<Qt::Key>(key));
      EXPECT_FALSE(c.box->isVisible()) << key;
      EXPECT_EQ(c.box->clickedButton(), c.box->buttons()[0]);
    }
  }
}

TEST(Boxes, AFailureLeavingAHandlerIsShownWithTheFullStopRule) {
  RecordingBoxes boxes;
  Guarded(boxes, [] { throw Failure(kFileNotFound, "File not found"); });
  Guarded(boxes, [] { throw Failure("Ends with a full stop."); });
  Guarded(boxes, [] { throw std::runtime_error("Plain std"); });
  Guarded(boxes, [] {});
  using namespace std::string_literals;
  Guarded(boxes, [] { throw Failure("'$80\0\0' is not a valid integer value"s); });
  EXPECT_EQ(boxes.errors,
            (std::vector<std::string>{"File not found.", "Ends with a full stop.", "Plain std.",
                                      "'$80\0\0' is not a valid integer value."s}));
}

TEST(TextBridge, ShowsUtf8AsItIsAndOtherBytesAsLatin1) {
  EXPECT_EQ(ShownText("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
  EXPECT_EQ(ShownText("x := $41 {`A\xb4};"), QString::fromLatin1("x := $41 {`A\xb4};"));
  EXPECT_EQ(ShownText(std::string("a\0b", 3)), QString::fromLatin1("a\0b", 3));
  EXPECT_EQ(TextBytes(ShownText("/home/ann/caf\xc3\xa9")), "/home/ann/caf\xc3\xa9");
}

/// Answers the next modal file dialog from inside its event loop: checks
/// what it shows, then types `path` and confirms, or cancels.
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

/// The icon comes from a resource linked into a static library, which a
/// linker may drop without a word; the windows then show no icon at all.
TEST_F(WindowTest, MainWindowAndAboutBoxShowTheDesktopEntrysIcon) {
  // Premultiplied on both sides: a pixmap keeps its pixels that way.
  auto pixels = [](const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  QImage rendered(":/icons/48.png");
  ASSERT_EQ(rendered.size(), QSize(48, 48));
  StartUp();
  QIcon window_icon = Main().windowIcon();
  EXPECT_EQ(pixels(window_icon.pixmap(48).toImage()), pixels(rendered));
  EXPECT_TRUE(window_icon.availableSizes().contains(QSize(256, 256)));
  auto* about_icon = Find<QLabel>(*windows_.about_box, "programIcon");
  EXPECT_EQ(pixels(about_icon->pixmap().toImage()), pixels(rendered));
}

}  // namespace
}  // namespace merrow::test
