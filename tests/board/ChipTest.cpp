// The chip table against the makers' data sheets: each chip's memory, the
// simulator's type for it and its clocks per machine cycle, and what a run
// says about the simulator's times on it.

#include <gtest/gtest.h>

#include "board/Chip.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

// One row of expected figures. The code size is in units of 1024 bytes, while both RAM sizes are
// in bytes, as Chip holds them.
struct DataSheet {
  const char* name;
  std::uint64_t code_kb;
  std::uint64_t ram;
  std::uint64_t xram;
  const char* simulator_type;
  unsigned clocks_per_cycle;
};

// clang-format off
constexpr DataSheet kDataSheets[] = {
    {"8051",          4, 128,    0, "8051", 12},
    {"8052",          8, 256,    0, "8052", 12},
    {"AT89C2051",     2, 128,    0, "8051", 12},
    {"AT89C4051",     4, 128,    0, "8051", 12},
    {"AT89S51",       4, 128,    0, "8051", 12},
    {"AT89S52",       8, 256,    0, "8052", 12},
    {"AT89S53",      12, 256,    0, "8052", 12},
    {"AT89S8252",     8, 256,    0, "8052", 12},
    {"AT89S8253",    12, 256,    0, "8052", 12},
    {"P89V51RD2",    64, 256,  768, "8052", 12},
    {"DS89C430",     16, 256, 1024, "8052",  1},
    {"STC89C52RC",    8, 256,  256, "8052", 12},
    {"STC89C516RD+", 63, 256, 1024, "8052", 12},
    {"STC12C5A60S2", 60, 256, 1024, "8052",  1},
    {"STC15W408AS",   8, 256,  256, "8052",  1},
    {"STC8H1K08",     8, 256, 1024, "8052",  1},
    {"STC8H8K64U",   64, 256, 8192, "8052",  1},
    {"N76E003",      18, 256,  768, "8052",  1},
    {"CH552",        16, 256, 1024, "8052",  1},
    {"CH554",        16, 256, 1024, "8052",  1},
};
// clang-format on

TEST(ChipTable, EachChipHasItsDataSheetFigures) {
  // The loop below goes over the sheets, so a chip that stands only in kChips would never be
  // looked at. Equal counts rule that out, provided no name stands twice in kDataSheets.
  ASSERT_EQ(std::size(kChips), std::size(kDataSheets)) << "a chip without its figures here";
  for (const DataSheet& sheet : kDataSheets) {
    SCOPED_TRACE(sheet.name);
    const Chip* chip = FindChip(sheet.name);
    ASSERT_NE(chip, nullptr);
    // For example, the 63 of the STC89C516RD+ must be 64,512 bytes in the table.
    EXPECT_EQ(chip->code_size, sheet.code_kb * 1024);
    EXPECT_EQ(chip->ram_size, sheet.ram);
    EXPECT_EQ(chip->xram_size, sheet.xram);
    EXPECT_EQ(chip->simulator_type, sheet.simulator_type);
    EXPECT_EQ(chip->clocks_per_cycle, sheet.clocks_per_cycle);
    // The simulator's 8051 has the 8051's RAM, its 8052 the 8052's.
    EXPECT_EQ(chip->ram_size, chip->simulator_type == "8051" ? 128u : 256u);
  }
}

TEST(ChipTable, ASingleClockCoreIsSaidOnce) {
  // The name is given in lower case and comes back in upper case, so the lookup ignores case and
  // the note takes its spelling from the table. One clock per cycle against 12 gives the 12×.
  EXPECT_EQ(TimingNote(*FindChip("stc15w408as")),
            "times are for a 12-clock core; on the STC15W408AS the program runs up to 12× "
            "faster");
  // At 12 clocks per cycle the chip keeps the simulator's own pace, so there is nothing to note.
  EXPECT_EQ(TimingNote(*FindChip("AT89S52")), std::nullopt);
  EXPECT_EQ(ChipMemoryText(*FindChip("STC89C52RC")),
            "8K program memory, 256 bytes RAM + 256 bytes XRAM");
  // A chip with no XRAM gets no "+ 0 bytes" part.
  EXPECT_EQ(ChipMemoryText(*FindChip("AT89C2051")), "2K program memory, 128 bytes RAM");
}

TEST(ChipTable, TheGuideAndTheCompletionKnowEveryChip) {
  const std::string guide = test::ReadFile(MERROW_SOURCE_DIR "/docs/user-guide.md");
  const std::string completion =
      test::ReadFile(MERROW_SOURCE_DIR "/data/merrow-cli.bash-completion");
  for (const Chip& chip : kChips) {
    const std::string name(chip.name);
    // The line break and the bars tie the match to the first cell of a table row, with the code
    // size in the cell after it. A mention in running text does not count.
    EXPECT_NE(guide.find("\n| " + name + " | " + MemoryText(chip.code_size) + " | "),
              std::string::npos)
        << name << " is not in the guide's chip table";
    // A blank or a semicolon must follow, so the last name of a list is found too, but a name that
    // is only part of a longer one is not.
    EXPECT_TRUE(completion.find(" " + name + " ") != std::string::npos ||
                completion.find(" " + name + ";") != std::string::npos)
        << name << " is not among the completion's chips";
  }
}

}  // namespace
}  // namespace merrow
