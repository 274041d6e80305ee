/*
 * Checks how the project, assembler and compiler are chosen in the main window, and that labels,
 * stored settings and the window's own paths agree afterwards. The file dialog is replaced by one
 * that hands out prepared answers and records what it was asked, and message boxes are recorded
 * too. Settings and answers are arranged before the action that uses them, mostly before or right
 * after StartUp. The later tests cover refused writes, the options dialog, the log and unusual
 * file names.
 */
#include <QAction>
#include <QApplication>

#include "WindowFixture.h"
#include "ui/TextBridge.h"

namespace merrow::test {
namespace {

using ChooseFile = WindowTest;

TEST_F(ChooseFile, ChoosingStoresAtOnceAndShowsTheChoice) {
  StartUp();
  std::string project = work_.File("demo.p80");  // need not exist
  // Used up in the order the dialogs open: project, assembler, compiler, then the assembler again.
  dialog_.answers = {project, "/opt/asm51/asm51.exe", "/opt/tandor/tandor.exe", "/opt/asm51/asm51"};
  DoubleClick("projectLabel");
  DoubleClick("assemblerLabel");
  Click(OptionsDialog(), "setLocationButton");
  // The dialog starts at the tool chosen now; native programs come first.
  Find<QAction>(Main(), "assemblerLocationAction")->trigger();

  const std::string assembler = "Programs (all files)|*|ASM51 assembler .exe file|*.exe";
  EXPECT_EQ(dialog_.filters,
            (std::vector<std::string>{"Merrow Project file|*.p80", assembler,
                                      "Programs (all files)|*|Tandor compiler .exe file|*.exe",
                                      assembler}));
  // The fourth dialog starts at the second answer, which the assembler label had stored by then;
  // before a choice is made the start is empty.
  EXPECT_EQ(dialog_.starts, (std::vector<std::string>{"", "", "", "/opt/asm51/asm51.exe"}));
  // Each says what it chooses.
  EXPECT_EQ(dialog_.titles, (std::vector<std::string>{"Open Project", "Assembler Location",
                                                      "Compiler Location", "Assembler Location"}));
  EXPECT_EQ(Text("assemblerLabel"), "Assembler : /opt/asm51/asm51");
  EXPECT_EQ(Stored().Read(keys::kAssemblerPath), "/opt/asm51/asm51");
  EXPECT_EQ(Stored().Read(keys::kProjectPath), project);
  EXPECT_EQ(Stored().Read(keys::kCompilerPath), "/opt/tandor/tandor.exe");
  EXPECT_EQ(Text("projectLabel"), "Project : " + project);
  EXPECT_EQ(Text("compilerLabel"), "Compiler : /opt/tandor/tandor.exe");
  EXPECT_EQ(Main().ProjectPath(), project);
  EXPECT_TRUE(boxes_.errors.empty());
}

TEST_F(ChooseFile, CancellingChangesNothing) {
  // Written before StartUp, so that the window begins with a project that cancelling could lose.
  Stored().Write(keys::kProjectPath, "/w/old.p80");
  StartUp();
  dialog_.answers = {std::nullopt, std::nullopt, std::nullopt};
  DoubleClick("projectLabel");
  DoubleClick("assemblerLabel");
  Click(OptionsDialog(), "setLocationButton");
  // Three requests show that the dialogs did open, so the unchanged values below come from
  // cancelling.
  EXPECT_EQ(dialog_.filters.size(), 3u);
  EXPECT_EQ(Stored().Read(keys::kProjectPath), "/w/old.p80");
  EXPECT_EQ(Stored().Read(keys::kAssemblerPath), keys::kAssemblerPath.default_value);
  EXPECT_EQ(Text("projectLabel"), "Project : /w/old.p80");
  EXPECT_EQ(Text("compilerLabel"), std::string("Compiler : ") + keys::kCompilerPath.default_value);
}

TEST_F(ChooseFile, ARefusedSettingsWriteLeavesPathAndLabelAsTheyWere) {
  // A settings folder below a plain file cannot be written, not even by root.
  std::string blocker = work_.File("blocker");
  WriteFile(blocker, "");
  // Set before StartUp, so that the window works with the unwritable folder from the beginning.
  UseSettingsFolder(blocker + "/config");
  StartUp();
  dialog_.answers = {work_.File("demo.p80"), "/opt/tandor/tandor.exe"};
  DoubleClick("projectLabel");
  Click(OptionsDialog(), "setLocationButton");

  // One error for each of the two refused choices.
  EXPECT_EQ(boxes_.errors, (std::vector<std::string>{"Unable to write to merrow.ini.",
                                                     "Unable to write to merrow.ini."}));
  // The path in use stays at its default as well, so the window does not run with a project that
  // the settings do not hold.
  EXPECT_EQ(Main().ProjectPath(), keys::kProjectPath.default_value);
  EXPECT_EQ(Text("projectLabel"), std::string("Project : ") + keys::kProjectPath.default_value);
  EXPECT_EQ(Main().CompilerPath(), keys::kCompilerPath.default_value);
  EXPECT_EQ(Text("compilerLabel"), std::string("Compiler : ") + keys::kCompilerPath.default_value);
}

TEST_F(ChooseFile, TheCompilerLabelShowsTheOneOptionsDialog) {
  StartUp();
  Main().show();
  DoubleClick("compilerLabel");
  EXPECT_TRUE(OptionsDialog().isVisible());
  // Not modal, so the main window can still be used while the options are open.
  EXPECT_FALSE(OptionsDialog().isModal());
  DoubleClick("compilerLabel");
  EXPECT_TRUE(OptionsDialog().isVisible());
  // Counts visible top-level windows of that name, so a second dialog made by the second
  // double-click would give 2.
  int options_dialogs = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    options_dialogs += window->objectName() == "compilerOptionsDialog" && window->isVisible();
  EXPECT_EQ(options_dialogs, 1);
  EXPECT_TRUE(dialog_.filters.empty());
}

TEST_F(ChooseFile, AProjectOpenedFromOutsideIsTakenAsAChoice) {
  StartUp();
  std::string project = work_.File("opened.p80");
  Main().OpenProject(project);
  EXPECT_EQ(Stored().Read(keys::kProjectPath), project);
  EXPECT_EQ(Text("projectLabel"), "Project : " + project);
  EXPECT_EQ(Main().ProjectPath(), project);
  EXPECT_TRUE(dialog_.filters.empty()) << "no dialog is shown";
}

// Choosing does not clear the log: a line marks where another project's
// lines begin, and the title names the project.
TEST_F(ChooseFile, AnotherProjectIsMarkedInTheLogAndNamedInTheTitle) {
  ChooseDemoCopy("first", FAKE_COMPILER_PATH);
  StartUp();
  EXPECT_EQ(Main().windowTitle(), "demo.p80 - Pascal for 8051");
  Click(Main(), "preProcessButton");
  // The log is copied only after the run has ended; a line arriving later would upset the
  // comparison below.
  ASSERT_TRUE(WaitUntil([this] { return !Main().Building(); }));
  const std::vector<std::string> first_lines = Main().Log().Lines();
  ASSERT_FALSE(first_lines.empty());

  std::string second = work_.File("second.p80");
  // The same path twice: the first answer switches projects, the second chooses the one already
  // open.
  dialog_.answers = {second, second};
  DoubleClick("projectLabel");
  // The whole log is compared, so a cleared log and a second marker would both fail.
  std::vector<std::string> expected = first_lines;
  expected.push_back("----- Project " + second + " -----");
  EXPECT_EQ(Main().Log().Lines(), expected);
  EXPECT_EQ(Main().windowTitle(), "second.p80 - Pascal for 8051");
  // The same project again is no switch.
  DoubleClick("projectLabel");
  EXPECT_EQ(Main().Log().Lines(), expected);
}

TEST_F(ChooseFile, ANameIsKeptAsBytesAndOneWithALineBreakIsRefused) {
  StartUp();
  // Not UTF-8: stored and used as the bytes it is.
  std::string latin1 = work_.File("caf\xe9.p80");
  Main().OpenProject(latin1);
  EXPECT_EQ(Stored().Read(keys::kProjectPath), latin1);
  EXPECT_EQ(Main().ProjectPath(), latin1);

  std::string broken = work_.File("two\nlines.p80");
  Main().OpenProject(broken);
  EXPECT_EQ(boxes_.messages,
            std::vector<std::string>{"The name " + broken +
                                     " holds a line break, which the settings file cannot keep "
                                     "- rename the file."});
  // The refused name leaves the earlier project in place, both stored and in use.
  EXPECT_EQ(Stored().Read(keys::kProjectPath), latin1);
  EXPECT_EQ(Main().ProjectPath(), latin1);
  // The label can only show text, so the expected name goes through the same conversion for
  // display.
  EXPECT_EQ(Text("projectLabel"), "Project : " + TextBytes(ShownText(latin1)));
}

}  // namespace
}  // namespace merrow::test
