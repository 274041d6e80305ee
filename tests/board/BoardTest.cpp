// The board of a project: which source counts for each item, the board
// file as the user keeps it, and the chip table behind the program memory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "board/Board.h"
#include "chain/BoardSimulation.h"
#include "chain/CodeSizeSetting.h"
#include "common/Failure.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::WriteFile;

// The members are built in the order they are declared, so dir must stay first: the other three
// take their paths from it. The board file lies beside the project and shares its stem, which is
// where WriteBoardValue, given only the project's path, is expected to write.
struct BoardFixture : ::testing::Test {
  test::TempDir dir;
  std::string project = dir.File("demo.p80");
  std::string board_file = dir.File("demo.board");
  Settings settings{dir.File("merrow.ini")};
};

using BoardResolution = BoardFixture;
using BoardFile = BoardFixture;

TEST_F(BoardResolution, AnOptionThenTheBoardFileThenTheSettingsThenTheDefault) {
  // Every item, with each of the three sources giving it or not.
  for (const BoardKey& key : kBoardKeys) {
    // The number is a mask of the sources that give the item: 1 the option, 2 the board file, 4
    // the settings. Counting from 0 to 7 covers each combination, so 6 means board file and
    // settings without an option, and 0 leaves only the default.
    for (int given = 0; given < 8; ++given) {
      SCOPED_TRACE(std::string(key.key) + " given by sources " + std::to_string(given));
      // Both files go before each round, or a value written for the last mask would still count in
      // this one. Removing a file that does not exist is no error, so the first round needs no
      // check.
      std::filesystem::remove(board_file);
      std::filesystem::remove(settings.FilePath());
      BoardOptions options;
      if (given & 1) options[key.item] = "option";
      if (given & 2) WriteBoardValue(project, key.item, "board file");
      if (given & 4) settings.Write(key.setting, "settings");
      BoardValue value = Board(project, settings, options).Value(key.item);
      // The bits are tested from the strongest source to the weakest, so the first one set
      // decides: 5 (option and settings) expects "option", 6 expects "board file".
      const char* expected = given & 1   ? "option"
                             : given & 2 ? "board file"
                             : given & 4 ? "settings"
                                         : key.setting.default_value;
      EXPECT_EQ(value.text, expected);
      // The place follows the same order as the text, and is empty when the default was taken,
      // since no source can then be named.
      std::string where = given & 1   ? key.option
                          : given & 2 ? board_file
                          : given & 4 ? settings.FilePath()
                                      : "";
      EXPECT_EQ(value.where, where);
    }
  }
}

TEST_F(BoardResolution, AnEmptyValueIsNotGiven) {
  // Chip falls through from the empty line to the settings. Port is empty both here and as an
  // option, and nothing is stored for it, so it must end at the default.
  WriteFile(board_file, CrLfLines({"[board]", "Chip=", "[programmer]", "Port="}));
  settings.Write(keys::kBoardChip, "AT89S51");
  Board board(project, settings, {{BoardItem::kProgrammerPort, ""}});
  EXPECT_EQ(board.Value(BoardItem::kChip).text, "AT89S51");
  EXPECT_EQ(board.Value(BoardItem::kProgrammerPort).source, BoardSource::kDefault);
}

TEST_F(BoardResolution, ABoardFileThatCannotBeReadIsAFailure) {
  // A folder under the board file's name exists but cannot be read as a file, whatever rights the
  // user running the tests has.
  std::filesystem::create_directory(board_file);
  try {
    Board(project, settings).Value(BoardItem::kChip);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(ShownFailure(failure), "The board file cannot be read.\n" + board_file);
  }
}

TEST_F(BoardFile, WritingAValueKeepsEveryOtherLineOfTheFile) {
  // The comment, the unknown key Colour and the unknown section [wiring] stand for what a user may
  // add by hand; a write must leave them as they are and in place.
  const std::string kept = CrLfLines(
      {"; my two boards", "[board]", "Chip=AT89S52", "Colour=green", "[wiring]", "LED=P1.0"});
  WriteFile(board_file, kept);
  WriteBoardValue(project, BoardItem::kChip, "P89V51RD2");
  // The file has no [programmer] section yet, so the write has to add one, which is expected at
  // the end.
  WriteBoardValue(project, BoardItem::kProgrammerCommand, "s51dude -p s52 -u %f");
  EXPECT_EQ(ReadFile(board_file),
            CrLfLines({"; my two boards", "[board]", "Chip=P89V51RD2", "Colour=green", "[wiring]",
                       "LED=P1.0", "[programmer]", "Command=s51dude -p s52 -u %f"}));
}

using BoardChipSize = BoardFixture;

TEST_F(BoardChipSize, TheFirstSourceWithASizeOrAChipSaysIt) {
  // The source is settled first, and only within one source does a size beat a chip. So
  // CodeSize=4K wins over AT89S52 (8K) in the same board file, yet loses to a chip option, which
  // gives 64K.
  struct Case {
    const char* what;
    BoardOptions options;
    std::vector<std::string> board_lines;  // no board file when empty
    const char* stored_size;               // nothing stored when null
    std::uint64_t expected;
  } const cases[] = {
      {"nothing anywhere", {}, {}, nullptr, 64 * 1024},
      {"the settings' size, as without boards", {}, {}, "8K", 8 * 1024},
      {"the board's chip over the settings", {}, {"[board]", "Chip=AT89C2051"}, "8K", 2 * 1024},
      {"the board's size over its chip",
       {},
       {"[board]", "Chip=AT89S52", "CodeSize=4K"},
       nullptr,
       4 * 1024},
      {"the chip option over the board's size",
       {{BoardItem::kChip, "p89v51rd2"}},
       {"[board]", "CodeSize=4K"},
       nullptr,
       64 * 1024},
      {"the size option over everything",
       {{BoardItem::kChip, "8051"}, {BoardItem::kCodeSize, "16K"}},
       {"[board]", "Chip=AT89S52"},
       "8K",
       16 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(board_file);
    std::filesystem::remove(settings.FilePath());
    if (!c.board_lines.empty()) WriteFile(board_file, CrLfLines(c.board_lines));
    if (c.stored_size) settings.Write(keys::kCodeSize, c.stored_size);
    EXPECT_EQ(BoardCodeSize(Board(project, settings, c.options)), c.expected);
  }
}

TEST_F(BoardChipSize, AnUnknownChipOrSizeNamesItsPlace) {
  struct Case {
    BoardOptions options;
    std::string board_line;
    std::string message;
  } const cases[] = {
      {{},
       "Chip=AT89X",
       "Unknown chip AT89X in " + board_file +
           "; the known chips are 8051, 8052, AT89C2051, AT89C4051, AT89S51, AT89S52, AT89S53, "
           "AT89S8252, AT89S8253, P89V51RD2, DS89C430, STC89C52RC, STC89C516RD+, STC12C5A60S2, "
           "STC15W408AS, STC8H1K08, STC8H8K64U, N76E003, CH552, CH554"},
      {{{BoardItem::kChip, "Z80"}}, "", "Unknown chip Z80 given with --chip; the known chips are"},
      {{}, "CodeSize=9 K", "The chip size CodeSize=9 K in " + board_file + " is not a size"},
      // A runaway value is shown by its beginning and its length.
      {{},
       "CodeSize=" + std::string(10 << 20, 'x'),
       "The chip size CodeSize=" + std::string(40, 'x') + "... (10485760 bytes) in " + board_file +
           " is not a size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A case with an empty board_line still gets a board file, holding just the section, so its
    // bad value can come only from the option.
    WriteFile(board_file, CrLfLines({"[board]", c.board_line}));
    try {
      BoardCodeSize(Board(project, settings, c.options));
      // FAIL would return from the test here; ADD_FAILURE lets the remaining cases run.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      // Only the beginning is compared, so the Z80 case can stop before the list of chips, which
      // the first case spells out.
      EXPECT_TRUE(failure.Text().starts_with(c.message)) << failure.Text();
    }
  }
}

using BoardSimulation = BoardFixture;

TEST_F(BoardSimulation, TheRunTakesTheChipsTypeAndTheCrystalFromTheBoard) {
  struct Case {
    const char* what;
    BoardOptions options;
    std::vector<std::string> board_lines;  // no board file when empty
    const char* chip_type;
    std::uint64_t clock_hz;
  } const cases[] = {
      {"no board: an 8052 at 11.0592 MHz", {}, {}, "8052", 11'059'200},
      {"the board's", {}, {"[board]", "Chip=AT89C2051", "Clock=12MHz"}, "8051", 12'000'000},
      {"the options over the board's",
       {{BoardItem::kChip, "ds89c430"}, {BoardItem::kClock, "24000000"}},
       {"[board]", "Chip=AT89C2051", "Clock=12MHz"},
       "8052",
       24'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(board_file);
    if (!c.board_lines.empty()) WriteFile(board_file, CrLfLines(c.board_lines));
    // No demo.hex is ever written here: the run only names the program by the project's stem, so
    // it can be made before the file exists.
    SimulatorRun run = BoardSimulatorRun(project, Board(project, settings, c.options),
                                         std::chrono::seconds(1), "");
    EXPECT_EQ(run.program, dir.File("demo.hex"));
    EXPECT_EQ(run.chip_type, c.chip_type);
    EXPECT_EQ(run.clock_hz, c.clock_hz);
  }
  WriteFile(board_file, CrLfLines({"[board]", "Clock=fast"}));
  try {
    BoardSimulatorRun(project, Board(project, settings), std::chrono::seconds(1), "");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "The crystal Clock=fast in " + board_file +
                                  " is not a frequency such as 11.0592MHz, 12MHz or 24000000, "
                                  "up to 1000MHz");
  }
}

TEST(ChipTable, NamesAreFoundWhateverTheirCase) {
  // An assertion that ends the test, because the next line dereferences the result.
  ASSERT_NE(FindChip(" at89s52 "), nullptr);
  EXPECT_EQ(FindChip(" at89s52 ")->code_size, 8u * 1024);
  // A name must match whole: AT89S5 is the beginning of both AT89S51 and AT89S52 and still finds
  // nothing.
  EXPECT_EQ(FindChip("AT89S5"), nullptr);
  EXPECT_EQ(MemoryText(12 * 1024), "12K");
  EXPECT_EQ(MemoryText(128), "128 bytes");
}

}  // namespace
}  // namespace merrow
