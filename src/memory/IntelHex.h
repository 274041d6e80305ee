#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace merrow {

/// The addresses from `first` up to, not including, `end`.
struct AddressRange {
  std::uint64_t first = 0;
  std::uint64_t end = 0;

  std::uint64_t Size() const { return end > first ? end - first : 0; }
  bool operator==(const AddressRange&) const = default;
};

/// Addresses that two data records of a file both write.
struct HexOverlap {
  AddressRange range;
  std::size_t earlier_line;  // the line of the record that comes first in the file
  std::size_t later_line;
};

/// The bytes one data record lays down, from address `first` on.
struct HexData {
  std::uint64_t first = 0;
  std::vector<std::uint8_t> bytes;
};

/// What an Intel HEX file lays down in memory.
struct HexImage {
  /// The file's path, as given to the reader.
  std::string path;
  /// The addresses the data records write, in address order; ranges that
  /// touch or overlap are joined into one.
  std::vector<AddressRange> used;
  /// The addresses that more than one record writes, in address order;
  /// ranges that touch or overlap are joined into one, named by the lines
  /// of the first two records that write its beginning.
  std::vector<HexOverlap> overlaps;
  /// One text for each record that was read and ignored ("demo.hex, line 5:
  /// ..."), in file order.
  std::vector<std::string> notes;
  /// What each data record writes, in file order: a later record's bytes
  /// take the place of an earlier one's where they overlap, as when the
  /// file is loaded into memory.
  std::vector<HexData> data = {};
};

/// Reads the Intel HEX file at `path`: data records (type 00), the end of
/// file (01), extended segment addresses (02, the base is the value times
/// 16) and extended linear addresses (04, times 65,536); start addresses (03,
/// 05) say nothing about memory and are noted and ignored. A data record's
/// bytes lie at the base plus its offset and run on past 64 KB without
/// wrapping, so a record that passes the top of memory shows as such.
/// Blank lines and blanks around a record are passed over (a line of
/// control bytes is noted); the file ends at
/// its end-of-file record, and only blank lines may follow it.
///
/// Raises Failure "PATH, line N: ..." for a line that is not a record or is
/// longer than any record can be, a record whose length or checksum is wrong, an unknown record
/// type, or a file that ends without an end-of-file record; and the file failures of reading it
/// ("File not found" and the like).
HexImage ReadIntelHex(const std::string& path);

}  // namespace merrow
