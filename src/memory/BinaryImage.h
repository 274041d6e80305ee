#pragma once

#include <cstdint>
#include <string>

#include "memory/IntelHex.h"

namespace merrow {

/// The program as a binary image, for a programmer that takes one in place
/// of Intel HEX: the bytes of code memory from address 0 up to the last
/// one the HEX file writes, where a later record's bytes take an earlier
/// one's place and the addresses no record writes are 0 (as
/// `objcopy -I ihex -O binary` fills them). Empty for a file without data.
/// Raises Failure "PATH: a binary image of it would take N bytes, more than
/// the chip's LIMIT" when it would be longer than `limit` bytes.
std::string BinaryImage(const HexImage& image, std::uint64_t limit);

}  // namespace merrow
