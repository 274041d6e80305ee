#include "simulator/EndingJumps.h"

#include <array>
#include <memory>

namespace merrow {
namespace {

constexpr std::uint32_t kCodeSpace = 0x10000;
constexpr std::uint8_t kSjmp = 0x80;
constexpr std::uint8_t kLjmp = 0x02;
/// AJMP is aaa00001: the top three bits of the target's low eleven.
constexpr std::uint8_t kAjmpMask = 0x1F;
constexpr std::uint8_t kAjmp = 0x01;

/// Code memory as the program lays it down; bytes it does not write are
/// absent.
struct CodeMemory {
  std::array<std::uint8_t, kCodeSpace> bytes{};
  std::array<bool, kCodeSpace> present{};

  bool Has(std::uint32_t address, std::uint32_t count) const {
    for (std::uint32_t i = 0; i < count; ++i)
      if (address + i >= kCodeSpace || !present[address + i]) return false;
    return true;
  }
};

bool JumpsToItself(const CodeMemory& code, std::uint32_t at) {
  const auto& b = code.bytes;
  std::uint8_t opcode = b[at];
  if (opcode == kSjmp) return code.Has(at, 2) && b[at + 1] == 0xFE;  // offset -2
  if (opcode == kLjmp) return code.Has(at, 3) && (std::uint32_t{b[at + 1]} << 8 | b[at + 2]) == at;
  if ((opcode & kAjmpMask) == kAjmp && code.Has(at, 2)) {
    // The target lies in the 2 KB page of the address after the instruction.
    std::uint32_t target = ((at + 2) & 0xF800) | (std::uint32_t{opcode} >> 5) << 8 | b[at + 1];
    return target == at;
  }
  return false;
}

}  // namespace

std::vector<std::uint16_t> FindEndingJumps(const HexImage& image) {
  auto code = std::make_unique<CodeMemory>();
  for (const HexData& data : image.data) {
    for (std::size_t i = 0; i < data.bytes.size(); ++i) {
      std::uint64_t address = data.first + i;
      if (address >= kCodeSpace) break;
      code->bytes[address] = data.bytes[i];
      code->present[address] = true;
    }
  }
  std::vector<std::uint16_t> found;
  for (std::uint32_t at = 0; at < kCodeSpace; ++at)
    if (code->present[at] && JumpsToItself(*code, at))
      found.push_back(static_cast<std::uint16_t>(at));
  return found;
}

}  // namespace merrow
