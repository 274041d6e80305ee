#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace merrow {

/// A microcontroller a board may carry: what decides the memory map's size,
/// the simulator's chip type and which programmer fits.
struct Chip {
  /// The name as data sheets write it ("AT89S52").
  std::string_view name;
  /// Program memory on the chip, in bytes.
  std::uint64_t code_size;
  /// Internal RAM, in bytes (the 8052's 256, or more with on-chip extra RAM).
  std::uint64_t ram_size;
  /// The simulator's chip type for it: "8051" or "8052".
  std::string_view simulator_type;
};

/// The chips the board knows, the plain 8051 and 8052 first, one a line.
// clang-format off
inline constexpr Chip kChips[] = {
    {"8051", 4 * 1024, 128, "8051"},
    {"8052", 8 * 1024, 256, "8052"},
    {"AT89C2051", 2 * 1024, 128, "8051"},
    {"AT89C4051", 4 * 1024, 128, "8051"},
    {"AT89S51", 4 * 1024, 128, "8051"},
    {"AT89S52", 8 * 1024, 256, "8052"},
    {"AT89S53", 12 * 1024, 256, "8052"},
    {"AT89S8252", 8 * 1024, 256, "8052"},
    {"AT89S8253", 12 * 1024, 256, "8052"},
    {"P89V51RD2", 64 * 1024, 1024, "8052"},
    {"STC89C52RC", 8 * 1024, 512, "8052"},
    {"DS89C430", 16 * 1024, 1024, "8052"},
};
// clang-format on

/// The chip of that name, compared without regard to the case of a-z and
/// without the blanks around it; nullptr when the table has none.
const Chip* FindChip(std::string_view name);

/// The names of the table, in its order: "8051, 8052, AT89C2051, ...".
std::string KnownChipNames();

/// A memory size as the board shows it: "2K", "64K", "128 bytes".
std::string MemoryText(std::uint64_t bytes);

}  // namespace merrow
