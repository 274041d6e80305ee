/*
 * Checks how the main window and the options dialog come up from the settings store, and how the
 * Tab order, the menu and Exit work afterwards. A test that needs stored values writes them
 * through Stored() before StartUp(), because the labels, boxes and start field are read back right
 * after that call. Where saving matters, OK is clicked and the store is read again.
 */
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <filesystem>

#include "WindowFixture.h"
#include "ui/Appearance.h"

namespace merrow::test {
namespace {

using WindowStartUp = WindowTest;

// Nothing is written to the store beforehand, so the placeholder texts, the unchecked boxes and
// 8000 are the defaults. StartUp() leaves both windows hidden; a test that needs one on the screen
// calls show() itself.
TEST_F(WindowStartUp, FirstStartShowsThePlaceholdersAndTheDefaultOptions) {
  StartUp();
  EXPECT_EQ(Text("compilerLabel"), "Compiler : Double click here to select Tandor Compiler path");
  EXPECT_EQ(Text("assemblerLabel"), "Assembler : Double click here to select ASM51 path");
  EXPECT_EQ(Text("projectLabel"), "Project : Double click here to select a project (.p80) file");
  EXPECT_FALSE(Box("debugCheckBox")->isChecked());
  EXPECT_FALSE(Box("stopOnErrorCheckBox")->isChecked());
  EXPECT_EQ(StartField()->text(), "8000");
  EXPECT_EQ(Main().windowTitle(), "Pascal for 8051");
  EXPECT_EQ(OptionsDialog().windowTitle(), "Tandor Compiler Options");
  EXPECT_FALSE(Main().isVisible());
  EXPECT_FALSE(OptionsDialog().isVisible());
}

TEST_F(WindowStartUp, StartUpShowsTheStoredValues) {
  Settings settings = Stored();
  settings.Write(keys::kCompilerPath, "/opt/tandor/tandor.exe");
  settings.Write(keys::kAssemblerPath, "/opt/asm51/asm51");
  // The bytes C3 A9 are one é in UTF-8. The path has to survive both ways: decoded in the label,
  // and byte for byte in ProjectPath().
  settings.Write(keys::kProjectPath, "/home/ann/caf\xc3\xa9/demo.p80");
  settings.Write(keys::kCompilerDebug, "true");
  settings.Write(keys::kCompilerStop, "false");
  settings.Write(keys::kCompilerStart, "4000");
  StartUp();
  EXPECT_EQ(Text("compilerLabel"), "Compiler : /opt/tandor/tandor.exe");
  EXPECT_EQ(Text("assemblerLabel"), "Assembler : /opt/asm51/asm51");
  EXPECT_EQ(Text("projectLabel"), "Project : /home/ann/caf\xc3\xa9/demo.p80");
  EXPECT_EQ(Main().ProjectPath(), "/home/ann/caf\xc3\xa9/demo.p80");
  EXPECT_TRUE(Box("debugCheckBox")->isChecked());
  EXPECT_FALSE(Box("stopOnErrorCheckBox")->isChecked());
  EXPECT_EQ(StartField()->text(), "4000");
}

TEST_F(WindowStartUp, ASettingsFileThatCannotBeReadIsSaidInTheLog) {
  std::filesystem::create_directories(Stored().FilePath());  // there, but no file to read
  StartUp();
  // The whole log is compared, so the warning must be its one line. The placeholder checked after
  // it shows that start-up goes on with the defaults.
  EXPECT_EQ(Main().Log().Lines(),
            std::vector<std::string>{"Warning - the settings file " + Stored().FilePath() +
                                     " cannot be read; the defaults are used"});
  EXPECT_EQ(Text("projectLabel"), "Project : Double click here to select a project (.p80) file");
}

// TRUE differs from true in case alone and leaves its box unchecked. An empty start value counts
// as stored, so it does not turn into the default 8000. OK then writes what the controls show: the
// stored TRUE becomes false, and the start stays empty.
TEST_F(WindowStartUp, OnlyExactTrueChecksABoxAndAnEmptyStartStaysEmpty) {
  Settings settings = Stored();
  settings.Write(keys::kCompilerDebug, "TRUE");
  settings.Write(keys::kCompilerStop, "true");
  settings.Write(keys::kCompilerStart, "");
  StartUp();
  EXPECT_FALSE(Box("debugCheckBox")->isChecked());
  EXPECT_TRUE(Box("stopOnErrorCheckBox")->isChecked());
  EXPECT_EQ(StartField()->text(), "");

  Click(OptionsDialog(), "okButton");
  EXPECT_EQ(Stored().Read(keys::kCompilerDebug), "false");
  EXPECT_EQ(Stored().Read(keys::kCompilerStop), "true");
  EXPECT_EQ(Stored().Read(keys::kCompilerStart), "");
}

TEST_F(WindowStartUp, TabOrderFollowsTheWorkFlowThenTheLog) {
  StartUp();
  std::vector<std::string> order;
  QWidget* widget = Find<QWidget>(Main(), "preProcessButton");
  // Twelve widgets take part, so the thirteenth entry must be preProcessButton again, which shows
  // that the order closes into a ring.
  for (int i = 0; i < 13; ++i) {
    order.push_back(widget->objectName().toStdString());
    // Qt's focus chain also holds widgets that Tab does not stop at, so the inner loop passes over
    // them until the next one that accepts Tab.
    do widget = widget->nextInFocusChain();
    while (!(widget->focusPolicy() & Qt::TabFocus));
  }
  // Each listing after its step; the labels can be reached too.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "preProcessButton", "compileButton", "viewCompilerListingButton",
                       "postProcessButton", "assembleButton", "viewAssemblerListingButton",
                       "linkButton", "editProjectButton", "logView", "compilerLabel",
                       "assemblerLabel", "projectLabel", "preProcessButton"}));
}

TEST_F(WindowStartUp, MenuShowsAboutAndExitCloses) {
  StartUp();
  Main().show();
  auto* about = Main().findChild<QAction*>("aboutAction");
  ASSERT_NE(about, nullptr);
  about->trigger();
  QWidget& about_box = *windows_.about_box;
  EXPECT_TRUE(about_box.isVisible());
  // The box must not be modal: one run with exec() would hold trigger() until it was closed, and
  // the click on OK below would never be reached.
  EXPECT_FALSE(about_box.isModal());
  Click(about_box, "okButton");
  EXPECT_FALSE(about_box.isVisible());

  // The menus and tooltips speak in the windows' font.
  for (QMenu* menu : Main().menuBar()->findChildren<QMenu*>())
    EXPECT_EQ(menu->font(), DesignFont()) << menu->title().toStdString();
  EXPECT_EQ(QToolTip::font(), DesignFont());

  // Closing the last window does not end the QApplication that the tests share, as main() switches
  // that off.
  Main().findChild<QAction*>("exitAction")->trigger();
  EXPECT_FALSE(Main().isVisible());
}

}  // namespace
}  // namespace merrow::test
