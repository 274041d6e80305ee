#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// A microcontroller a board may carry: what decides the memory map's size,
/// the simulator's chip type, how far the simulator's times hold for it and
/// which programmer fits.
struct Chip {
  /// The name as data sheets write it ("AT89S52").
  std::string_view name;
  /// Program memory on the chip, in bytes.
  std::uint64_t code_size;
  /// Internal RAM, in bytes: the 8051's 128 or the 8052's 256.
  std::uint64_t ram_size;
  /// The simulator's chip type for it, as s51 takes it after -t: "8051" or
  /// "8052". The one place that says which a chip is simulated as.
  std::string_view simulator_type;
  /// Extra RAM on the chip that the program reaches with MOVX, in bytes.
  std::uint64_t xram_size;
  /// Clocks of the crystal (or the chip's own oscillator) per machine
  /// cycle: 12 for the classic core, which the simulator models; 1 for the
  /// single-clock cores, which also take fewer cycles for many
  /// instructions.
  unsigned clocks_per_cycle;
};

/// The chips the board knows, the plain 8051 and 8052 first, one a line,
/// with the figures of the makers' data sheets.
// clang-format off
inline constexpr Chip kChips[] = {
    // name           code        RAM  simulator  XRAM  clocks
    {"8051",          4 * 1024,   128, "8051",       0, 12},
    {"8052",          8 * 1024,   256, "8052",       0, 12},
    {"AT89C2051",     2 * 1024,   128, "8051",       0, 12},
    {"AT89C4051",     4 * 1024,   128, "8051",       0, 12},
    {"AT89S51",       4 * 1024,   128, "8051",       0, 12},
    {"AT89S52",       8 * 1024,   256, "8052",       0, 12},
    {"AT89S53",      12 * 1024,   256, "8052",       0, 12},
    {"AT89S8252",     8 * 1024,   256, "8052",       0, 12},
    {"AT89S8253",    12 * 1024,   256, "8052",       0, 12},
    {"P89V51RD2",    64 * 1024,   256, "8052",     768, 12},
    {"DS89C430",     16 * 1024,   256, "8052",    1024,  1},
    {"STC89C52RC",    8 * 1024,   256, "8052",     256, 12},
    {"STC89C516RD+", 63 * 1024,   256, "8052",    1024, 12},
    {"STC12C5A60S2", 60 * 1024,   256, "8052",    1024,  1},
    {"STC15W408AS",   8 * 1024,   256, "8052",     256,  1},
    {"STC8H1K08",     8 * 1024,   256, "8052",    1024,  1},
    {"STC8H8K64U",   64 * 1024,   256, "8052",    8192,  1},
    {"N76E003",      18 * 1024,   256, "8052",     768,  1},
    {"CH552",        16 * 1024,   256, "8052",    1024,  1},
    {"CH554",        16 * 1024,   256, "8052",    1024,  1},
};
// clang-format on

/// The machine cycle of the classic core, in clocks: what the simulator's
/// times are for.
inline constexpr unsigned kClassicClocksPerCycle = 12;

/// The chip of that name, compared without regard to the case of a-z and
/// without the blanks around it; nullptr when the table has none.
const Chip* FindChip(std::string_view name);

/// The names of the table, in its order: "8051, 8052, AT89C2051, ...".
std::string KnownChipNames();

/// A memory size as the board shows it: "2K", "64K", "128 bytes".
std::string MemoryText(std::uint64_t bytes);

/// The chip's memory as the Board dialog shows it beside its name: "8K
/// program memory, 256 bytes RAM + 256 bytes XRAM".
std::string ChipMemoryText(const Chip& chip);

/// What a run in the simulator must say once for a chip whose core is not
/// the classic 12-clock one: "times are for a 12-clock core; on the
/// STC15W408AS the program runs up to 12× faster". Nothing for a classic
/// chip.
std::optional<std::string> TimingNote(const Chip& chip);

}  // namespace merrow
