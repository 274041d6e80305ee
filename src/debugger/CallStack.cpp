/*
 * Rebuilds the call stack by scanning internal RAM downward, since an 8051 call leaves only a
 * return address there. CallStackOf starts at the program counter and looks for the byte pair that
 * leads to each next outer frame. CallBefore tests a pair by decoding, with CallAt, the call in
 * front of it. A frame in an interrupt handler was entered without a call, so there the pair must
 * be the start of a line.
 */
#include "debugger/CallStack.h"

#include "debugger/SpecialRegisters.h"

namespace merrow {
namespace {

using namespace opcode;

/// The interrupt vectors of the 8051 and the 8052: the external interrupts,
/// the timers and the serial port.
constexpr std::uint16_t kInterruptVectors[] = {0x03, 0x0B, 0x13, 0x1B, 0x23, 0x2B};

/// The lowest stack byte a return address can use: the stack begins above
/// register bank 0.
constexpr int kLowestStackByte = 0x08;

/// True when an interrupt vector is `entry` or jumps there.
bool IsInterruptHandler(const CodeMemory& code, std::uint16_t entry) {
  for (std::uint16_t vector : kInterruptVectors) {
    if (vector == entry) return true;
    const auto& b = code.bytes;
    if (b[vector] == kLjmp && code.Has(vector, 3) &&
        (std::uint32_t{b[vector + 1]} << 8 | b[vector + 2]) == entry)
      return true;
    if ((b[vector] & kAbsoluteMask) == kAjmp && code.Has(vector, 2) &&
        AbsoluteTarget(vector, b[vector], b[vector + 1]) == entry)
      return true;
  }
  return false;
}

/// The call that returns to `return_address`.
std::optional<Call> CallBefore(const CodeMemory& code, std::uint32_t return_address) {
  for (std::uint32_t size : {3u, 2u}) {
    if (return_address < size) continue;
    std::optional<Call> call = CallAt(code, return_address - size);
    // The size must match too: a two-byte ACALL found three bytes back returns one byte before
    // return_address.
    if (call && call->size == size) return call;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Call> CallAt(const CodeMemory& code, std::uint32_t at) {
  const auto& b = code.bytes;
  if (at >= kCodeSpace) return std::nullopt;
  if (b[at] == kLcall && code.Has(at, 3))
    return Call{static_cast<std::uint16_t>(at), 3,
                static_cast<std::uint16_t>(std::uint32_t{b[at + 1]} << 8 | b[at + 2])};
  if ((b[at] & kAbsoluteMask) == kAcall && code.Has(at, 2))
    return Call{static_cast<std::uint16_t>(at), 2,
                static_cast<std::uint16_t>(AbsoluteTarget(at, b[at], b[at + 1]))};
  return std::nullopt;
}

std::vector<StackFrame> CallStackOf(const ChipState& state, const LineTable& table,
                                    const CodeMemory& code, size_t most) {
  std::vector<StackFrame> frames;
  StackFrame innermost;
  innermost.address = state.pc;
  innermost.place = table.PlaceOf(state.pc);
  frames.push_back(innermost);
  // The stack pointer may point past the chip's internal RAM, where the state holds no reported
  // bytes.
  int top = std::min<int>(state.Sfr(sfr::kSp), state.iram_top);
  while (frames.size() < most) {
    // Without a procedure there is no entry to compare a call's target with, so the walk ends.
    const CodeProcedure* inner = frames.back().place ? frames.back().place->procedure : nullptr;
    if (!inner) break;
    bool interrupted = IsInterruptHandler(code, inner->entry);
    bool found = false;
    for (int high = top; high > kLowestStackByte && !found; --high) {
      // A call pushes the low byte first, so the high byte lies above it: 0x01 at 0x0B and 0x23 at
      // 0x0A give 0x0123.
      auto return_address = static_cast<std::uint16_t>(state.iram[static_cast<size_t>(high)] << 8 |
                                                       state.iram[static_cast<size_t>(high - 1)]);
      StackFrame frame;
      if (interrupted) {
        std::optional<CodePlace> place = table.PlaceOf(return_address);
        if (!place || place->start != return_address) continue;
        frame = {return_address, place, return_address, 0, true};
      } else {
        std::optional<Call> call = CallBefore(code, return_address);
        if (!call || call->target != inner->entry) continue;
        frame = {call->at, table.PlaceOf(call->at), return_address, 0, false};
      }
      frame.sp_after_return = static_cast<std::uint8_t>(high - 2);
      frames.push_back(frame);
      // The next search starts below this pair, so no byte serves two frames.
      top = high - 2;
      found = true;
    }
    if (!found) break;
  }
  return frames;
}

}  // namespace merrow
