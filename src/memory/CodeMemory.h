#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "memory/IntelHex.h"

namespace merrow {

/// The opcodes of the jumps and calls whose targets the code is searched for.
namespace opcode {
inline constexpr std::uint8_t kLjmp = 0x02;
inline constexpr std::uint8_t kLcall = 0x12;
inline constexpr std::uint8_t kSjmp = 0x80;
/// AJMP is aaa00001 and ACALL aaa10001: the top three bits of the target's
/// low eleven, under this mask.
inline constexpr std::uint8_t kAbsoluteMask = 0x1F;
inline constexpr std::uint8_t kAjmp = 0x01;
inline constexpr std::uint8_t kAcall = 0x11;
}  // namespace opcode

/// The 8051's code memory: 64 KB.
inline constexpr std::uint32_t kCodeSpace = 0x10000;

/// Code memory as a program lays it down; bytes it does not write are
/// absent.
struct CodeMemory {
  std::array<std::uint8_t, kCodeSpace> bytes{};
  std::array<bool, kCodeSpace> present{};

  /// True when the program writes all `count` bytes from `address` on.
  bool Has(std::uint32_t address, std::uint32_t count) const;
};

/// The code memory `image` lays down (what lies past 64 KB is not code);
/// on the heap, for its size.
std::unique_ptr<CodeMemory> LayDownCode(const HexImage& image);

/// The target of an AJMP or ACALL (aaa00001 or aaa10001, then the low
/// byte) at `at`: in the 2 KB page of the address after the instruction.
std::uint32_t AbsoluteTarget(std::uint32_t at, std::uint8_t opcode, std::uint8_t low);

}  // namespace merrow
