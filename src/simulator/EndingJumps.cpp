/*
 * Lays the image out as code memory and tests each present byte as the start of an unconditional
 * jump to its own address.
 */
#include "simulator/EndingJumps.h"

#include "memory/CodeMemory.h"

namespace merrow {
namespace {

using namespace opcode;

bool JumpsToItself(const CodeMemory& code, std::uint32_t at) {
  const auto& b = code.bytes;
  std::uint8_t opcode = b[at];
  if (opcode == kSjmp) return code.Has(at, 2) && b[at + 1] == 0xFE;  // offset -2
  // The target is stored high byte first: at 0x0123 the bytes after the opcode must be 01 23.
  if (opcode == kLjmp) return code.Has(at, 3) && (std::uint32_t{b[at + 1]} << 8 | b[at + 2]) == at;
  // AJMP carries three target bits in its opcode, hence the mask.
  if ((opcode & kAbsoluteMask) == kAjmp && code.Has(at, 2))
    return AbsoluteTarget(at, opcode, b[at + 1]) == at;
  return false;
}

}  // namespace

std::vector<std::uint16_t> FindEndingJumps(const HexImage& image) {
  std::unique_ptr<CodeMemory> code = LayDownCode(image);
  std::vector<std::uint16_t> found;
  for (std::uint32_t at = 0; at < kCodeSpace; ++at)
    if (code->present[at] && JumpsToItself(*code, at))
      found.push_back(static_cast<std::uint16_t>(at));
  return found;
}

}  // namespace merrow
