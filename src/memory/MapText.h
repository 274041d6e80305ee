#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "memory/MemoryMap.h"

namespace merrow {

/// "8000-8026", with the last address in the range; "8000" for one byte.
std::string RangeText(const AddressRange& range);

/// Decimal with a comma between each three digits: "65,536".
std::string GroupedDecimal(std::uint64_t value);

/// "code", "string table" or "free".
const char* KindText(MemoryKind kind);

/// The rows as a table with a heading, its columns aligned: start, end
/// (the last address), kind and bytes.
std::vector<std::string> MapTableLines(const MemoryMap& map);

/// "1,235 of 8,192 bytes used (15%), 6,957 free"; the share is rounded down,
/// so 100% means full. Bytes beyond the chip are counted apart: "2,048 of
/// 2,048 bytes used (100%), 0 free, and 93 bytes beyond the chip".
std::string SummaryLine(const MemoryMap& map);

/// The whole map as merrow-cli map prints it: the notes, the table, the
/// summary line, then the problems.
std::vector<std::string> MapLines(const MemoryMap& map);

}  // namespace merrow
