// The board in the real window: the Board dialog writes the project's board
// file that merrow-cli then reads, and Program Chip runs the checks and the
// board's programmer as a step of its own, with Stop.
//   MERROW_SCREENSHOTS=/tmp QT_QPA_PLATFORM=offscreen
//   build/tests/ui/merrow_ui_tests --gtest_filter='BoardDialogTest.*:ProgramChipTest.Runs*'
// saves pictures of the dialog and of the window after Program Chip.

#include <signal.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

#include "WindowFixture.h"
#include "support/HexRecords.h"
#include "support/RunProgram.h"
#include "tools/LaunchFile.h"
#include "ui/BoardDialog.h"

namespace merrow::test {
namespace {

// Fixture for both suites below. ArrangeProject comes first in each test: it sets the paths the
// other helpers use and starts the window. A board file is written only after that start, so the
// tests count on the window reading it when the dialog opens or Program Chip runs.
class BoardWindowTest : public WindowTest {
 protected:
  /// A built project in a folder with a blank in its name, chosen in the window.
  void ArrangeProject(unsigned code_bytes = 64) {
    // The blank forces quoting: a command line that names the .hex has to quote its path, which
    // tests below check.
    folder_ = work_.File("my board");
    std::filesystem::create_directories(folder_);
    project_ = folder_ + "/demo.p80";
    WriteFile(project_, CrLfLines({"program demo;", "begin", "end."}));
    WriteFile(folder_ + "/demo.a80", CrLfLines({"END"}));
    WriteFile(hex_ = folder_ + "/demo.hex", CodeRecords(0, code_bytes) + kHexEnd);
    // Setting both sources an hour back makes the .hex just written newer than either, however
    // coarse the file system's times are.
    auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* source : {"/demo.p80", "/demo.a80"})
      std::filesystem::last_write_time(folder_ + source, earlier);
    // The path has to be stored before StartUp, which is how the window comes to open with this
    // project.
    Stored().Write(keys::kProjectPath, project_);
    StartUp();
    Main().show();
  }
  // Replaces the whole file. It lies beside the project under the same base name, demo.board for
  // demo.p80, so folder_ must be set already.
  void WriteBoard(std::initializer_list<std::string> lines) {
    WriteFile(folder_ + "/demo.board", CrLfLines(lines));
  }
  // The action returns with the dialog still open, so a test drives it by plain calls. Later
  // openings show the same object again: tests keep the reference and the child pointers from
  // their first call.
  BoardDialog& OpenBoardDialog() {
    Find<QAction>(Main(), "boardAction")->trigger();
    auto* dialog = Main().findChild<BoardDialog*>("boardDialog");
    EXPECT_TRUE(dialog && dialog->isVisible());
    return *dialog;
  }
  // Only starts the step; the programmer runs on after this returns, so a test waits for
  // Building() to turn false before it checks the end.
  void ProgramChip() { Find<QAction>(Main(), "programChipAction")->trigger(); }
  // Runs merrow-cli in work_ with this test's settings folder, the one the window uses too.
  ProgramResult Cli(const std::vector<std::string>& args) {
    return RunCli(args, work_.Path(), {SettingsFolderEntry(config_.Path())});
  }

  // Has no slash at its end; each use adds one.
  std::string folder_;
  std::string project_;
  std::string hex_;
};

using BoardDialogTest = BoardWindowTest;
using ProgramChipTest = BoardWindowTest;

// The file starts with a comment and a key the dialog does not show. Both must come through the
// save unchanged, with the new keys added to the section that is there and the missing section put
// after it.
TEST_F(BoardDialogTest, WritesTheBoardFileThatMerrowCliReadsAndKeepsTheRest) {
  ArrangeProject();
  WriteBoard({"; the red board", "[board]", "Colour=red"});
  BoardDialog& dialog = OpenBoardDialog();
  auto* chip = Find<QComboBox>(dialog, "chipBox");
  EXPECT_EQ(chip->currentText(), "Not set");
  chip->setCurrentIndex(chip->findText("AT89S52"));
  EXPECT_EQ(Find<QLabel>(dialog, "chipMemoryLabel")->text(), "8K program memory, 256 bytes RAM");
  // A crystal that is no frequency keeps the dialog open.
  Find<QComboBox>(dialog, "clockBox")->setCurrentText("12 mega");
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Find<QLabel>(dialog, "boardProblemLabel")->text(),
            "The crystal is a frequency such as 11.0592MHz, 12MHz or 24000000, up to 1000MHz, not "
            "12 mega");
  Find<QComboBox>(dialog, "clockBox")->setCurrentText("12MHz");
  auto* preset = Find<QComboBox>(dialog, "programmerPresetBox");
  preset->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test emits it to have the preset fill in the command.
  emit preset->activated(0);
  EXPECT_EQ(Find<QLineEdit>(dialog, "programmerCommandEdit")->text(), "s51dude -p s52 -u %f");
  QPixmap picture = dialog.grab();
  if (const char* pictures = std::getenv("MERROW_SCREENSHOTS"))
    picture.save(QDir(pictures).filePath("board-dialog.png"));
  dialog.accept();

  // Port is written even though it is empty, and the refused "12 mega" has left no trace.
  EXPECT_EQ(ReadFile(folder_ + "/demo.board"),
            CrLfLines({"; the red board", "[board]", "Colour=red", "Chip=AT89S52", "Clock=12MHz",
                       "[programmer]", "Command=s51dude -p s52 -u %f", "Port="}));
  EXPECT_FALSE(Exists(folder_ + "/demo.board.lock"));
  ProgramResult map = Cli({"map", project_});
  // The 8,192 bytes come from the chip just saved. 64 of them is 0.78 percent, shown as 0%, and
  // 8,192 - 64 leaves 8,128.
  EXPECT_TRUE(map.out.ends_with("64 of 8,192 bytes used (0%), 8,128 free\n")) << map.out;
  // Checked only on a machine that has s51dude. The dry run names the command on standard error,
  // with %f replaced by the .hex path, in quotes for its blank.
  if (!FindProgram("s51dude").empty()) {
    ProgramResult program = Cli({"--dry-run", "program", project_});
    EXPECT_EQ(program.status, 0) << program.err;
    EXPECT_TRUE(program.err.ends_with("s51dude -p s52 -u '" + hex_ + "'\n")) << program.err;
  }

  // Opened again, it shows the file, the preset found from its command.
  OpenBoardDialog();
  EXPECT_EQ(preset->currentText(), "s51dude, AT89S52");
  EXPECT_EQ(Find<QComboBox>(dialog, "clockBox")->currentText(), "12MHz");
  Find<QLineEdit>(dialog, "programmerCommandEdit")->setText("my-programmer %f");
  // As with the preset, setText alone does not emit textEdited, which stands for typing.
  emit Find<QLineEdit>(dialog, "programmerCommandEdit")->textEdited("my-programmer %f");
  EXPECT_EQ(preset->currentText(), "Custom command");
  dialog.reject();
}

TEST_F(BoardDialogTest, OpensAtTheChipAndEachLabelsLetterReachesItsField) {
  ArrangeProject();
  BoardDialog& dialog = OpenBoardDialog();
  // Left at the port last time, it opens at the chip again.
  Find<QLineEdit>(dialog, "programmerPortEdit")->setFocus();
  dialog.reject();
  OpenBoardDialog();
  // focusWidget() names the child that has the focus within the dialog, even where the window
  // system has not made the dialog active.
  EXPECT_EQ(dialog.focusWidget(), Find<QComboBox>(dialog, "chipBox"));

  const std::map<std::string, std::string> field_of_letter = {{"Alt+H", "chipBox"},
                                                              {"Alt+R", "clockBox"},
                                                              {"Alt+P", "programmerPresetBox"},
                                                              {"Alt+M", "programmerCommandEdit"},
                                                              {"Alt+T", "programmerPortEdit"}};
  // Two labels with the same letter would fall into one entry, and a label with a buddy but no
  // letter would add an empty key. Either way the map differs from the five pairs expected.
  std::map<std::string, std::string> found;
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->buddy())
      found[QKeySequence::mnemonic(label->text()).toString().toStdString()] =
          label->buddy()->objectName().toStdString();
  EXPECT_EQ(found, field_of_letter);
  // No button takes a label's letter.
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    // A button without a letter gives an empty string, which is not among the keys.
    std::string letter = QKeySequence::mnemonic(button->text()).toString().toStdString();
    EXPECT_FALSE(field_of_letter.contains(letter)) << button->text().toStdString();
  }
  dialog.reject();
}

// The first OK with a preset for another chip explains and stays open; a second OK with nothing
// changed saves it as chosen.
TEST_F(BoardDialogTest, APresetForAnotherChipIsSaidOnceThenKept) {
  ArrangeProject();
  BoardDialog& dialog = OpenBoardDialog();
  auto* chip = Find<QComboBox>(dialog, "chipBox");
  auto* preset = Find<QComboBox>(dialog, "programmerPresetBox");
  auto* problem = Find<QLabel>(dialog, "boardProblemLabel");
  // The chip's presets come first, then the others, marked.
  chip->setCurrentIndex(chip->findText("STC89C52RC"));
  // "Custom command" divides the chip's own presets from the others, so its index shows how many
  // are its own: one for the STC89C52RC, two for the AT89S52 below.
  EXPECT_EQ(preset->itemText(0), "stcgal, STC89 series");
  EXPECT_EQ(preset->itemText(1), "Custom command");
  EXPECT_EQ(preset->itemText(3), "s51dude, AT89S52 (not for the STC89C52RC)");
  chip->setCurrentIndex(chip->findText("AT89S52"));
  EXPECT_EQ(preset->itemText(0), "s51dude, AT89S52");
  EXPECT_EQ(preset->itemText(1), "avrdude, AT89S52");
  // The mark is part of the item's text, so the search has to include it.
  preset->setCurrentIndex(preset->findText("s51dude, AT89S53 (not for the AT89S52)"));
  emit preset->activated(preset->currentIndex());
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(problem->text(),
            "The programmer s51dude, AT89S53 is for the AT89S53, not the AT89S52: choose the "
            "chip's own, or OK again to keep it");
  EXPECT_EQ(dialog.focusWidget(), preset);
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(ReadFile(folder_ + "/demo.board").find("Command=s51dude -p s53 -u %f") !=
              std::string::npos);

  // The chip's own preset, no chip, or a command of one's own: not a word.
  for (auto [chip_name, preset_name] :
       {std::pair{"AT89S53", "s51dude, AT89S53"}, std::pair{"Not set", "s51dude, AT89S53"},
        std::pair{"AT89S52", "Custom command"}}) {
    OpenBoardDialog();
    // The chip is set first because the preset texts depend on it: with the AT89S53 chosen, its
    // preset is found without the mark.
    chip->setCurrentIndex(chip->findText(chip_name));
    preset->setCurrentIndex(preset->findText(preset_name));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible()) << chip_name << " " << preset_name;
  }
}

TEST_F(ProgramChipTest, RunsTheProgrammerAsAStepWithItsOutputAndEndInTheLog) {
  ArrangeProject();
  std::string programmer = WriteExecutable(work_.File("programmer"),
                                           "#!/bin/sh\necho \"writing $3\"\nprintf '00%%\\r50%%\\r"
                                           "100%%\\n'\necho 'verify failed' >&2\nexit 3\n");
  WriteBoard({"[programmer]", "Command=" + programmer + " -p %p %f", "Port=/dev/ttyS0"});
  EXPECT_EQ(Find<QAction>(Main(), "programChipAction")->shortcut(), QKeySequence(Qt::Key_F6));
  ProgramChip();
  ASSERT_TRUE(WaitUntil([this] { return !Main().Building(); }));
  for (const std::string& line :
       {"cd '" + folder_ + "/' && " + programmer + " -p /dev/ttyS0 '" + hex_ + "'",
        "writing " + hex_, std::string("100%"), std::string("verify failed"),
        std::string("Program Chip: failed with exit status 3")})
    EXPECT_TRUE(Has(line)) << line << "\n" << LogText();
  // The progress count took one row.
  EXPECT_FALSE(Has("00%") || Has("50%")) << LogText();
  EXPECT_EQ(Text("buildStatusLabel"), "Program Chip: failed");
  if (const char* pictures = std::getenv("MERROW_SCREENSHOTS"))
    Main().grab().save(QDir(pictures).filePath("program-chip.png"));
  EXPECT_TRUE(Find<QAction>(Main(), "programChipAction")->isEnabled());
}

TEST_F(ProgramChipTest, AProgramTooLargeForTheChipStartsNothing) {
  // 9 * 1024 is 9,216 bytes, 0000-23FF. The AT89S52 ends at 1FFF, so the last 1,024 bytes,
  // 2000-23FF, do not fit.
  ArrangeProject(9 * 1024);
  std::string started = work_.File("started");
  std::string programmer =
      WriteExecutable(work_.File("programmer"), "#!/bin/sh\ntouch " + started + "\n");
  WriteBoard({"[board]", "Chip=AT89S52", "[programmer]", "Command=" + programmer + " %f"});
  ProgramChip();
  ASSERT_TRUE(WaitUntil([this] { return !Main().Building(); }));
  // The reason in the box, the log and the status line; no exit status of
  // a programmer that never ran.
  const std::string reason =
      "Program Chip: the program does not fit the AT89S52: Code 2000-23FF lies beyond the chip's "
      "8,192 bytes (0000-1FFF)";
  EXPECT_EQ(boxes_.messages, std::vector<std::string>{reason});
  // The whole log is compared, so a command line shown before the refusal would fail here.
  EXPECT_EQ(Main().Log().Lines(), (std::vector<std::string>{reason, "Program Chip: not started"}));
  EXPECT_EQ(Text("buildStatusLabel"), reason);
  // The script's one act is to create this file, so its absence shows that the script never ran.
  EXPECT_FALSE(Exists(started));
}

TEST_F(ProgramChipTest, StopEndsTheProgrammer) {
  ArrangeProject();
  std::string pid_file = work_.File("programmer.pid");
  // The process number goes to a .part file that is then renamed, so once pid_file exists it holds
  // the whole number. The sleep keeps the script alive until Stop.
  std::string programmer = WriteExecutable(
      work_.File("programmer"), "#!/bin/sh\necho $$ > " + pid_file + ".part\nmv " + pid_file +
                                    ".part " + pid_file + "\nsleep 60\n");
  WriteBoard({"[programmer]", "Command=" + programmer + " %f"});
  ProgramChip();
  ASSERT_TRUE(WaitUntil([&] { return Exists(pid_file); }));
  EXPECT_TRUE(Main().Building());
  EXPECT_EQ(Text("buildStatusLabel"), "Program Chip: running");
  EXPECT_FALSE(Find<QAction>(Main(), "buildAllAction")->isEnabled());
  Find<QAction>(Main(), "stopAction")->trigger();
  ASSERT_TRUE(WaitUntil([this] { return !Main().Building(); }, 10000));
  EXPECT_EQ(Main().Log().Lines().back(), "Program Chip: stopped");
  // Signal 0 is not delivered; it only asks whether the process exists. A zombie still counts as
  // existing, so -1 means the script has ended and has been reaped as well.
  EXPECT_EQ(::kill(std::stoi(ReadFile(pid_file)), 0), -1);
}

}  // namespace
}  // namespace merrow::test
