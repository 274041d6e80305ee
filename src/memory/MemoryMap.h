#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "memory/IntelHex.h"

namespace merrow {

/// What a stretch of program memory holds.
enum class MemoryKind { kCode, kStringTable, kFree };

struct MemoryRow {
  AddressRange range;
  MemoryKind kind;
  /// At or above the chip's size: a row never spans the chip's end.
  bool beyond_chip = false;
};

/// A built program laid against the chip's program memory.
struct MemoryMap {
  std::uint64_t code_size = 0;
  /// Code, the string table and the free space between and after them, in
  /// address order. Free space is counted below code_size only; what the
  /// program has at or above it is listed all the same, in rows of its own.
  std::vector<MemoryRow> rows;
  /// "Error - ..." lines, one for each range that is wrong, in address order.
  std::vector<std::string> problems;
  /// The range each problem is about, in the same order.
  std::vector<AddressRange> problem_ranges;
  /// What the reader passed over, and whether the program is older than
  /// its sources.
  std::vector<std::string> notes;
  /// Bytes the program occupies below code_size: used + free = code_size.
  std::uint64_t used = 0;
  /// Bytes below code_size that it leaves free.
  std::uint64_t free = 0;
  /// Bytes the program has at or above code_size.
  std::uint64_t beyond = 0;
};

/// The map of `image` on a chip of `code_size` bytes. The bytes that lie in
/// `string_table` are the string table (it is empty when the source lays
/// down no strings), every other one is code. Problems: addresses that two
/// records write (inside the string table's range: code there), a part of
/// the string table that the image does not hold, and anything at or above
/// code_size.
MemoryMap MapMemory(const HexImage& image, AddressRange string_table, std::uint64_t code_size);

}  // namespace merrow
