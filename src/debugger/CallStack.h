#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "debugger/ChipState.h"
#include "debugger/LineTable.h"
#include "memory/CodeMemory.h"

namespace merrow {

/// The call (LCALL or ACALL) at an address of code memory.
struct Call {
  std::uint16_t at = 0;
  std::uint8_t size = 0;  // 3 or 2
  std::uint16_t target = 0;
};

/// The call whose first byte is at `at`; nothing when none is there.
std::optional<Call> CallAt(const CodeMemory& code, std::uint32_t at);

/// One frame of the call stack, the innermost first.
struct StackFrame {
  /// Where the frame stands: the program counter for the innermost, the
  /// call for the others.
  std::uint16_t address = 0;
  std::optional<CodePlace> place;
  /// For all but the innermost: where it goes on once the frame inside it
  /// returns, and the stack pointer then.
  std::optional<std::uint16_t> return_address;
  std::uint8_t sp_after_return = 0;
  /// True when the frame inside it is an interrupt's, found by the return
  /// address alone: a guess.
  bool past_interrupt = false;
};

/// The call stack of `state`: the program counter's frame, then one for
/// each return address found on the 8051's stack, from the stack pointer
/// down. A pair of bytes is taken for a return address when a call stands
/// before it whose target is the entry of the procedure of the frame
/// inside; inside an interrupt handler (a procedure that an interrupt
/// vector leads to) the first pair that is the start of a line of code is
/// taken, and the frame says so. At most `most` frames.
std::vector<StackFrame> CallStackOf(const ChipState& state, const LineTable& table,
                                    const CodeMemory& code, size_t most = 64);

}  // namespace merrow
