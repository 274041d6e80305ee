/*
 * Writes small Intel HEX texts to a temporary file, reads them back with ReadIntelHex and compares
 * the resulting image, or the text of the Failure thrown. The tables build their records with
 * HexRecord, which is given the count, address, type and data digits and adds the rest of the
 * line. The first test checks ranges, overlaps and notes, the second the bytes themselves, the
 * third the message for damaged input. The fixture's one path is rewritten for each case, so a
 * case depends on nothing from the case before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Failure.h"
#include "memory/IntelHex.h"
#include "support/HexRecords.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::HexRecord;
using test::kHexEnd;

struct IntelHexTest : ::testing::Test {
  test::TempDir dir;
  std::string path = dir.File("demo.hex");
};

// Ranges are half open, sorted by address and merged where they touch. After the linear record
// 0001 the base is 0x10000, so offset 0010 with two bytes gives 0x10010 to 0x10012. The segment
// record 1000 gives the same base, 0x1000 times 16, and its byte at 0005 comes first in the result
// although it was written later.
TEST_F(IntelHexTest, ReadsTheRangesTheDataRecordsWrite) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<AddressRange> used;
    // Overlaps and notes default to empty, so a case that names neither also checks that the
    // reader reports none.
    std::vector<HexOverlap> overlaps = {};
    std::vector<std::string> notes = {};  // after "PATH, "
  } const cases[] = {
      {"nothing but the end", kHexEnd, {}},
      {"records that follow each other are one range, a gap makes two",
       HexRecord("03000000020005") + HexRecord("02000300E4F5") + HexRecord("01001000FF") + kHexEnd,
       {{0x0000, 0x0005}, {0x0010, 0x0011}}},
      {"records in any order; LF or CR line ends, blanks and blank lines around them",
       "  " + HexRecord("0180000041", "\n") + "\n" + HexRecord("0100000000", "\r") +
           HexRecord("01800100FF") + kHexEnd + " \r\n\r\n",
       {{0x0000, 0x0001}, {0x8000, 0x8002}}},
      {"a record past 64 KB runs on without wrapping",
       HexRecord("04FFFE00AABBCCDD") + kHexEnd,
       {{0xFFFE, 0x10002}}},
      {"extended linear and segment addresses",
       HexRecord("020000040001") + HexRecord("020010001122") + HexRecord("020000021000") +
           HexRecord("01000500FF") + kHexEnd,
       {{0x10005, 0x10006}, {0x10010, 0x10012}}},
      {"overlapping records, named by their lines",
       HexRecord("0400000001020304") + HexRecord("080010000000000000000000") +
           HexRecord("020002000000") + HexRecord("0400140000000000") + kHexEnd,
       {{0x0000, 0x0004}, {0x0010, 0x0018}},
       {{{0x0002, 0x0004}, 1, 3}, {{0x0014, 0x0018}, 2, 4}}},
      {"many records over one place are one overlap, named by the first two",
       HexRecord("0400000001020304") + HexRecord("0400000001020304") +
           HexRecord("0400000001020304") + HexRecord("020004000000") +
           HexRecord("0400020001020304") + kHexEnd,
       {{0x0000, 0x0006}},
       {{{0x0000, 0x0006}, 1, 2}}},
      {"the longest record, 255 bytes",
       HexRecord("FF000000" + std::string(510, '0')) + kHexEnd,
       {{0x0000, 0x00FF}}},
      {"start addresses are noted and ignored",
       HexRecord("0400000300001000") + HexRecord("0100000022") + HexRecord("0400000500000100") +
           kHexEnd,
       {{0x0000, 0x0001}},
       {},
       {"line 1: a start address (record type 03), ignored",
        "line 3: a start address (record type 05), ignored"}},
      {"a line of control bytes only is passed over, and said",
       HexRecord("0100000022") + std::string("\x01\x02 \x1b", 4) + "\r\n\t\r\n" + kHexEnd,
       {{0x0000, 0x0001}},
       {},
       {"line 2: a line of control bytes only, passed over"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(path, c.text);
    HexImage image = ReadIntelHex(path);
    EXPECT_EQ(image.path, path);
    EXPECT_EQ(image.used, c.used);
    // A fatal check, because the loop below indexes both vectors with the same counter.
    ASSERT_EQ(image.overlaps.size(), c.overlaps.size());
    for (size_t i = 0; i < c.overlaps.size(); ++i) {
      EXPECT_EQ(image.overlaps[i].range, c.overlaps[i].range);
      EXPECT_EQ(image.overlaps[i].earlier_line, c.overlaps[i].earlier_line);
      EXPECT_EQ(image.overlaps[i].later_line, c.overlaps[i].later_line);
    }
    std::vector<std::string> notes;
    // Notes carry the path of the temporary directory, which differs from run to run, so it is put
    // in front here and not in the table.
    for (const std::string& note : c.notes) notes.push_back(path + ", " + note);
    EXPECT_EQ(image.notes, notes);
  }
}

// The record at 0x0010 comes before the one at 0x10000 because it was written first. The extended
// address record between them moves the base but adds no entry of its own. Values such as 0x80 and
// 0xFE show that bytes above 0x7F come through unsigned.
TEST_F(IntelHexTest, KeepsTheBytesOfEachRecordInFileOrder) {
  test::WriteFile(path, HexRecord("020010001122") + HexRecord("020000040001") +
                            HexRecord("0300000080FE02") + kHexEnd);
  HexImage image = ReadIntelHex(path);
  ASSERT_EQ(image.data.size(), 2u);
  EXPECT_EQ(image.data[0].first, 0x0010u);
  EXPECT_EQ(image.data[0].bytes, (std::vector<std::uint8_t>{0x11, 0x22}));
  EXPECT_EQ(image.data[1].first, 0x10000u);
  EXPECT_EQ(image.data[1].bytes, (std::vector<std::uint8_t>{0x80, 0xFE, 0x02}));
}

TEST_F(IntelHexTest, ADamagedFileNamesTheFileAndTheLine) {
  const std::string data = HexRecord("03000000020005");
  struct Case {
    std::string text;
    std::string message;  // after "PATH, "
  } const cases[] = {
      {data + ":0300030002000502\r\n" + kHexEnd,
       "line 2: wrong checksum 02, the record's bytes give F3"},
      {data + ":03000300020005\r\n" + kHexEnd,
       "line 2: the record holds 2 data bytes, its byte count says 3"},
      {data + ":030003\r\n" + kHexEnd, "line 2: the record is cut short"},
      {data + ":03000300020005F\r\n" + kHexEnd, "line 2: the record ends in half a byte"},
      {data + "03000300020005F3\r\n" + kHexEnd, "line 2: not a record: a record begins with ':'"},
      {data + ":03000300 020005F3\r\n" + kHexEnd,
       "line 2: not a record: a record holds hexadecimal digits only"},
      {data + ":03000300020005F3\x1A" + kHexEnd,
       "line 2: the file ends without an end-of-file record"},
      {data, "line 1: the file ends without an end-of-file record"},
      {"", "line 1: the file ends without an end-of-file record"},
      {data + HexRecord("00000006") + kHexEnd, "line 2: unknown record type 06"},
      {HexRecord("03000004000100") + kHexEnd,
       "line 1: a record of type 04 holds 2 data bytes, this one 3"},
      {HexRecord("0100000100") + kHexEnd,
       "line 1: a record of type 01 holds 0 data bytes, this one 1"},
      {data + kHexEnd + "\r\n" + data, "line 4: more follows the end-of-file record"},
      // Read no further than the longest record: a file of one endless
      // line costs no more memory than a record.
      {data + HexRecord("FF000000" + std::string(510, '0')).substr(0, 521) + " \r\n" + kHexEnd,
       "line 2: the line is longer than any record (521 characters)"},
      {data + ":" + std::string(10000000, '0') + kHexEnd,
       "line 2: the line is longer than any record (521 characters)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::WriteFile(path, c.text);
    try {
      ReadIntelHex(path);
      // This records a failure without throwing, so the handler below is not entered and the
      // remaining cases still run.
      ADD_FAILURE() << "read without a failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Text(), path + ", " + c.message);
    }
  }
}

}  // namespace
}  // namespace merrow
