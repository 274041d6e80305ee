/*
 * Lays HEX records into a 64 KB array in file order, later bytes replacing earlier ones, and marks
 * which addresses were written.
 */
#include "memory/CodeMemory.h"

namespace merrow {

bool CodeMemory::Has(std::uint32_t address, std::uint32_t count) const {
  for (std::uint32_t i = 0; i < count; ++i)
    if (address + i >= kCodeSpace || !present[address + i]) return false;
  return true;
}

std::unique_ptr<CodeMemory> LayDownCode(const HexImage& image) {
  auto code = std::make_unique<CodeMemory>();
  for (const HexData& data : image.data) {
    for (std::size_t i = 0; i < data.bytes.size(); ++i) {
      std::uint64_t address = data.first + i;
      if (address >= kCodeSpace) break;
      code->bytes[address] = data.bytes[i];
      code->present[address] = true;
    }
  }
  return code;
}

std::uint32_t AbsoluteTarget(std::uint32_t at, std::uint8_t opcode, std::uint8_t low) {
  // At 0x07FE, opcode 0xE1 and low byte 0x10 give 0x0800 | 0x0700 | 0x10 = 0x0F10, already in the
  // next page.
  return ((at + 2) & 0xF800) | (std::uint32_t{opcode} >> 5) << 8 | low;
}

}  // namespace merrow
