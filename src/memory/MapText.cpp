/*
 * Turns a finished memory map into lines of text, leaving the map unchanged. Small helpers write
 * ranges, grouped numbers and kinds; the table and the summary line are built from them, and
 * MapLines puts both between the notes and the problems. Ranges exclude their end, so the last
 * address shown is end - 1.
 */
#include "memory/MapText.h"

#include <algorithm>

#include "common/TextRules.h"

namespace merrow {

std::string RangeText(const AddressRange& range) {
  std::string first = Hex4(range.first);
  // An empty range stops here too, so 1 is never taken from an end of 0.
  if (range.Size() <= 1) return first;
  return first + "-" + Hex4(range.end - 1);
}

std::string GroupedDecimal(std::uint64_t value) {
  std::string digits = Decimal(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // The comma goes where the digits left are a multiple of three: in 65536 at i = 2. Testing i
    // keeps a comma from leading 100.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

const char* KindText(MemoryKind kind) {
  switch (kind) {
    case MemoryKind::kCode:
      return "code";
    case MemoryKind::kStringTable:
      return "string table";
    case MemoryKind::kFree:
      return "free";
  }
  return "";
}

std::vector<std::string> MapTableLines(const MemoryMap& map) {
  using Cells = std::vector<std::string>;
  std::vector<Cells> table{{"Start", "End", "Kind", "Bytes"}};
  for (const MemoryRow& row : map.rows)
    table.push_back({Hex4(row.range.first), Hex4(row.range.end - 1),
                     std::string(KindText(row.kind)) + (row.beyond_chip ? " beyond the chip" : ""),
                     GroupedDecimal(row.range.Size())});
  size_t widths[4] = {};
  // The heading counts too, so no cell exceeds its column's width and the padding below cannot go
  // negative.
  for (const Cells& cells : table)
    for (size_t i = 0; i < 4; ++i) widths[i] = std::max(widths[i], cells[i].size());
  std::vector<std::string> lines;
  for (const Cells& cells : table) {
    std::string line;
    for (size_t i = 0; i < 3; ++i)
      line += cells[i] + std::string(widths[i] - cells[i].size() + 2, ' ');
    lines.push_back(line + std::string(widths[3] - cells[3].size(), ' ') + cells[3]);
  }
  return lines;
}

/// "1 byte", "2 bytes".
std::string Bytes(std::uint64_t count) {
  return GroupedDecimal(count) + (count == 1 ? " byte" : " bytes");
}

std::string SummaryLine(const MemoryMap& map) {
  // Multiplying before dividing keeps the percentage: 8,191 of 8,192 gives 99. A size of 0 must
  // not reach the division.
  std::uint64_t share = map.code_size ? map.used * 100 / map.code_size : 0;
  std::string line = GroupedDecimal(map.used) + " of " + Bytes(map.code_size) + " used (" +
                     Decimal(share) + "%), " + GroupedDecimal(map.free) + " free";
  if (map.beyond > 0) line += ", and " + Bytes(map.beyond) + " beyond the chip";
  return line;
}

std::vector<std::string> MapLines(const MemoryMap& map) {
  std::vector<std::string> lines = map.notes;
  for (std::string& line : MapTableLines(map)) lines.push_back(std::move(line));
  lines.push_back(SummaryLine(map));
  lines.insert(lines.end(), map.problems.begin(), map.problems.end());
  return lines;
}

}  // namespace merrow
