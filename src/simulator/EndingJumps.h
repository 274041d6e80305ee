#pragma once

#include <cstdint>
#include <vector>

#include "memory/IntelHex.h"

namespace merrow {

/// The addresses of code memory where `image` holds a jump to itself that
/// no condition guards: SJMP $, AJMP $ or LJMP $, where a program that has
/// nothing more to do ends. A conditional jump to itself (JNB TI,$) waits
/// for the hardware and is no end. Found in all of the image's bytes,
/// code or data: a run stops at one only when the program fetches it as
/// an instruction, and then it is one. In address order.
std::vector<std::uint16_t> FindEndingJumps(const HexImage& image);

}  // namespace merrow
