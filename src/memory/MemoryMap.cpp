/*
 * Lays the used ranges of a HEX image against the chip's size and the string table's range. Build
 * first cuts the used ranges into code and table rows, then fills the gaps with free rows, and
 * takes the totals from the result. After that it gathers problems from the overlaps, the table's
 * missing parts and the rows beyond the chip, and sorts them by address. The steps share map_ and
 * problems_, and the early ones rely on the image's used ranges being sorted and disjoint.
 */
#include "memory/MemoryMap.h"

#include <algorithm>

#include "common/TextRules.h"
#include "memory/MapText.h"

namespace merrow {
namespace {

// Ranges that only touch, such as 0-10 and 10-20 with the end excluded, share nothing. The result
// is then {0, 0}, so callers test Size() and not the addresses.
AddressRange Intersection(const AddressRange& a, const AddressRange& b) {
  AddressRange both{std::max(a.first, b.first), std::min(a.end, b.end)};
  return both.first < both.end ? both : AddressRange{};
}

/// A problem line and the range it is about, which it is sorted by.
struct Problem {
  AddressRange range;
  std::string text;
};

class MapBuilder {
 public:
  MapBuilder(const HexImage& image, AddressRange table, std::uint64_t code_size)
      : image_(image), table_(table) {
    // Set before any row is added, since Add cuts rows at this size.
    map_.code_size = code_size;
    map_.notes = image.notes;
  }

  MemoryMap Build() {
    for (const AddressRange& used : image_.used) SplitAtTheTable(used);
    AddFreeSpace();
    for (const MemoryRow& row : map_.rows)
      if (row.kind != MemoryKind::kFree)
        (row.beyond_chip ? map_.beyond : map_.used) += row.range.Size();
    for (const HexOverlap& overlap : image_.overlaps) WrittenTwice(overlap);
    if (table_.Size() > 0) MissingTable();
    for (const MemoryRow& row : map_.rows) BeyondTheChip(row);
    // Being stable, the sort leaves problems that start at the same address in the order reported:
    // overlaps, missing table parts, then rows beyond the chip.
    std::stable_sort(problems_.begin(), problems_.end(), [](const Problem& a, const Problem& b) {
      return a.range.first < b.range.first;
    });
    for (Problem& problem : problems_) {
      // Both lists grow together, so an index means the same problem in each.
      map_.problems.push_back(std::move(problem.text));
      map_.problem_ranges.push_back(problem.range);
    }
    return std::move(map_);
  }

 private:
  /// A used range as the code before the table, the table's part and the
  /// code after it.
  void SplitAtTheTable(const AddressRange& used) {
    AddressRange in_table = Intersection(used, table_);
    if (in_table.Size() == 0) {
      Add(map_.rows, used, MemoryKind::kCode);
      return;
    }
    // With used 100-300 and table 200-280 (hex, ends excluded) the rows are 100-200 code, 200-280
    // table and 280-300 code. Where the table reaches an edge of the used range, the outer piece
    // is empty and Add drops it.
    Add(map_.rows, {used.first, in_table.first}, MemoryKind::kCode);
    Add(map_.rows, in_table, MemoryKind::kStringTable);
    Add(map_.rows, {in_table.end, used.end}, MemoryKind::kCode);
  }

  /// Adds a row, cut in two where it crosses the chip's end.
  void Add(std::vector<MemoryRow>& rows, AddressRange range, MemoryKind kind) const {
    const std::uint64_t end = map_.code_size;
    // For a chip of 800 hex bytes, 7F0-810 becomes 7F0-800 and 800-810, the second marked as
    // beyond. A range that starts exactly at the end is not cut but marked whole below.
    if (range.first < end && range.end > end) {
      rows.push_back({{range.first, end}, kind});
      rows.push_back({{end, range.end}, kind, true});
    } else if (range.Size() > 0) {
      rows.push_back({range, kind, range.first >= end});
    }
  }

  /// The gaps below the chip's size, between the used rows and after them.
  void AddFreeSpace() {
    const AddressRange chip{0, map_.code_size};
    // A separate list, because map_.rows is being walked while the free rows go in between.
    std::vector<MemoryRow> rows;
    std::uint64_t free_from = 0;
    for (const MemoryRow& row : map_.rows) {
      // Clipping to the chip keeps a gap above its end from counting as free: with rows 0-100 and
      // 900-910 on a chip of 800 (hex), the gap 100-900 shrinks to 100-800.
      Add(rows, Intersection({free_from, row.range.first}, chip), MemoryKind::kFree);
      rows.push_back(row);
      free_from = row.range.end;
    }
    Add(rows, Intersection({free_from, chip.end}, chip), MemoryKind::kFree);
    for (const MemoryRow& row : rows)
      if (row.kind == MemoryKind::kFree) map_.free += row.range.Size();
    map_.rows = std::move(rows);
  }

  /// Bytes two records write. In the string table's range they can only be
  /// code over the strings: pre-processing lays each string down once.
  void WrittenTwice(const HexOverlap& overlap) {
    std::string lines = " is written twice (lines " + Decimal(overlap.earlier_line) + " and " +
                        Decimal(overlap.later_line) + " of " + image_.path + ")";
    AddressRange in_table = Intersection(overlap.range, table_);
    if (in_table.Size() == 0) {
      Report(overlap.range, "Error - " + RangeText(overlap.range) + lines);
      return;
    }
    Report(in_table, "Error - Code inside the string table " + RangeText(table_) + ": " +
                         RangeText(in_table) + lines);
    // An overlap may stick out of the table on either side; those parts are reported as plain
    // double writes.
    for (AddressRange outside : {AddressRange{overlap.range.first, in_table.first},
                                 AddressRange{in_table.end, overlap.range.end}})
      if (outside.Size() > 0) Report(outside, "Error - " + RangeText(outside) + lines);
  }

  /// The parts of the string table's range that the program does not hold.
  void MissingTable() {
    std::vector<AddressRange> missing;
    // Everything in the table below this address is already held or listed as missing. For table
    // 200-280 and used 0-220 and 240-300 (hex), it moves to 220, lists 220-240, then reaches 280
    // and leaves no tail.
    std::uint64_t from = table_.first;
    for (const AddressRange& used : image_.used) {
      AddressRange held = Intersection(used, table_);
      if (held.Size() == 0) continue;
      if (held.first > from) missing.push_back({from, held.first});
      from = held.end;
    }
    if (from < table_.end) missing.push_back({from, table_.end});
    // One gap equal to the whole table means that none of it is held, which gets a message of its
    // own.
    if (missing.size() == 1 && missing[0] == table_) {
      Report(table_,
             "Error - The string table " + RangeText(table_) + " is missing from " + image_.path);
      return;
    }
    for (const AddressRange& part : missing)
      Report(part, "Error - " + RangeText(part) + " of the string table " + RangeText(table_) +
                       " is missing from " + image_.path);
  }

  void BeyondTheChip(const MemoryRow& row) {
    if (row.kind == MemoryKind::kFree || !row.beyond_chip) return;
    const AddressRange& beyond = row.range;
    std::string kind = row.kind == MemoryKind::kCode ? "Code" : "String table";
    Report(beyond, "Error - " + kind + " " + RangeText(beyond) + " lies beyond the chip's " +
                       GroupedDecimal(map_.code_size) + " bytes (" +
                       RangeText({0, map_.code_size}) + ")");
  }

  void Report(AddressRange range, std::string text) {
    problems_.push_back({range, std::move(text)});
  }

  // Held by reference, so the image must outlive the builder.
  const HexImage& image_;
  const AddressRange table_;
  MemoryMap map_;
  std::vector<Problem> problems_;
};

}  // namespace

MemoryMap MapMemory(const HexImage& image, AddressRange string_table, std::uint64_t code_size) {
  return MapBuilder(image, string_table, code_size).Build();
}

}  // namespace merrow
