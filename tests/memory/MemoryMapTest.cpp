/*
 * Feeds hand-made HexImage values through MapMemory and then MapLines, and compares the whole
 * printed map. No HEX file is read; the image's ranges, overlaps and notes are written out in the
 * table. The expected text has a fixed order: notes, heading, one row for each stretch of
 * addresses, the summary, then the errors. Since the lines are compared exactly, column widths and
 * thousands separators count as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/MapText.h"
#include "memory/MemoryMap.h"

namespace merrow {
namespace {

using Lines = std::vector<std::string>;

// An overlap is split at the edge of the string table: 7FF8 to 8010 becomes 7FF8-7FFF for the code
// and 8000-800F inside the table. Gaps are listed as free only within the chip, so a table at 8000
// beyond an 8,192-byte chip has no free row before it. The bytes beyond are summed apart: 52, 39
// and 2 give 93.
TEST(MemoryMap, LaysTheProgramAgainstTheChip) {
  // The end is exclusive, so the table holds 0x8027 - 0x8000 = 39 bytes and is printed with its
  // last address, 8026.
  const AddressRange kTable{0x8000, 0x8027};
  struct Case {
    const char* what;
    // The initialisers give path, used ranges, overlaps and notes, in that order. The record bytes
    // stay empty, as the map depends on addresses alone.
    HexImage image;
    // An empty range means the program has no string table, so nothing is reported as missing.
    AddressRange table;
    // The chip's size in bytes, which sets the last free address and the base of the percentage.
    // The share is cut down to a whole number: 43 of 8,192 is about 0.52 percent and prints as 0%,
    // where rounding to nearest would print 1%.
    std::uint64_t code_size;
    Lines lines;
  } const cases[] = {
      {"code, the string table and the free space between and after them",
       {"demo.hex", {{0x0000, 0x002B}, {0x8000, 0x8027}}, {}, {}},
       kTable,
       65536,
       {"Start  End   Kind           Bytes",  //
        "0000   002A  code              43",  //
        "002B   7FFF  free          32,725",  //
        "8000   8026  string table      39",  //
        "8027   FFFF  free          32,729",  //
        "82 of 65,536 bytes used (0%), 65,454 free"}},
      {"free space before the code too; the share is rounded down",
       {"demo.hex", {{0x0100, 0x05D3}}, {}, {}},
       {},
       8192,
       {"Start  End   Kind  Bytes",  //
        "0000   00FF  free    256",  //
        "0100   05D2  code  1,235",  //
        "05D3   1FFF  free  6,701",  //
        "1,235 of 8,192 bytes used (15%), 6,957 free"}},
      {"code that runs into the string table writes its bytes twice",
       {"demo.hex", {{0x7FF0, 0x8027}}, {{{0x7FF8, 0x8010}, 2, 9}}, {"demo.hex, line 9: a note"}},
       kTable,
       65536,
       {"demo.hex, line 9: a note",           //
        "Start  End   Kind           Bytes",  //
        "0000   7FEF  free          32,752",  //
        "7FF0   7FFF  code              16",  //
        "8000   8026  string table      39",  //
        "8027   FFFF  free          32,729",  //
        "55 of 65,536 bytes used (0%), 65,481 free",
        "Error - 7FF8-7FFF is written twice (lines 2 and 9 of demo.hex)",
        "Error - Code inside the string table 8000-8026: 8000-800F is written twice (lines 2 and 9 "
        "of demo.hex)"}},
      {"a string table wholly missing, and one partly",
       {"demo.hex", {{0x0000, 0x0010}}, {}, {}},
       kTable,
       65536,
       {"Start  End   Kind   Bytes",  //
        "0000   000F  code      16",  //
        "0010   FFFF  free  65,520",  //
        "16 of 65,536 bytes used (0%), 65,520 free",
        "Error - The string table 8000-8026 is missing from demo.hex"}},
      {"a string table partly missing",
       {"demo.hex", {{0x8001, 0x8010}, {0x8011, 0x8026}}, {}, {}},
       kTable,
       65536,
       {"Start  End   Kind           Bytes",  //
        "0000   8000  free          32,769",  //
        "8001   800F  string table      15",  //
        "8010   8010  free               1",  //
        "8011   8025  string table      21",  //
        "8026   FFFF  free          32,730",  //
        "36 of 65,536 bytes used (0%), 65,500 free",
        "Error - 8000 of the string table 8000-8026 is missing from demo.hex",
        "Error - 8010 of the string table 8000-8026 is missing from demo.hex",
        "Error - 8026 of the string table 8000-8026 is missing from demo.hex"}},
      {"a program larger than the chip",
       {"demo.hex", {{0x0000, 0x0834}, {0x8000, 0x8027}, {0x10000, 0x10002}}, {}, {}},
       kTable,
       2048,
       {"Start  End    Kind                          Bytes",  //
        "0000   07FF   code                          2,048",  //
        "0800   0833   code beyond the chip             52",  //
        "8000   8026   string table beyond the chip     39",  //
        "10000  10001  code beyond the chip              2",  //
        "2,048 of 2,048 bytes used (100%), 0 free, and 93 bytes beyond the chip",
        "Error - Code 0800-0833 lies beyond the chip's 2,048 bytes (0000-07FF)",
        "Error - String table 8000-8026 lies beyond the chip's 2,048 bytes (0000-07FF)",
        "Error - Code 10000-10001 lies beyond the chip's 2,048 bytes (0000-07FF)"}},
      {"code within the chip and a string table beyond it",
       {"demo.hex", {{0x0000, 0x002B}, {0x8000, 0x8027}}, {}, {}},
       kTable,
       8192,
       {"Start  End   Kind                          Bytes",  //
        "0000   002A  code                             43",  //
        "002B   1FFF  free                          8,149",  //
        "8000   8026  string table beyond the chip     39",  //
        "43 of 8,192 bytes used (0%), 8,149 free, and 39 bytes beyond the chip",
        "Error - String table 8000-8026 lies beyond the chip's 8,192 bytes (0000-1FFF)"}},
      {"an empty program",
       {"demo.hex", {}, {}, {}},
       {},
       65536,
       {"Start  End   Kind   Bytes",  //
        "0000   FFFF  free  65,536",  //
        "0 of 65,536 bytes used (0%), 65,536 free"}},
      {"a program that fills the chip",
       {"demo.hex", {{0x0000, 0x0800}}, {}, {}},
       {},
       2048,
       {"Start  End   Kind  Bytes",  //
        "0000   07FF  code  2,048",  //
        "2,048 of 2,048 bytes used (100%), 0 free"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Columns are sized to their widest entry, so one address of five digits, such as 10000,
    // widens both address columns for the whole map.
    EXPECT_EQ(MapLines(MapMemory(c.image, c.table, c.code_size)), c.lines);
  }
}

}  // namespace
}  // namespace merrow
