#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "memory/IntelHex.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

/// A record with its checksum: `body` is the hex digits between ":" and it.
std::string Rec(const std::string& body, const std::string& line_end = "\r\n") {
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < body.size(); i += 2) sum += std::stoul(body.substr(i, 2), nullptr, 16);
  char checksum[3];
  std::snprintf(checksum, sizeof checksum, "%02X", (0x100 - sum % 0x100) % 0x100);
  return ":" + body + checksum + line_end;
}

const std::string kEnd = ":00000001FF\r\n";

struct IntelHexTest : ::testing::Test {
  test::TempDir dir;
  std::string path = dir.File("demo.hex");
};

TEST_F(IntelHexTest, ReadsTheRangesTheDataRecordsWrite) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<AddressRange> used;
    std::vector<HexOverlap> overlaps = {};
    std::vector<std::string> notes = {};  // after "PATH, "
  } const cases[] = {
      {"nothing but the end", kEnd, {}},
      {"records that follow each other are one range, a gap makes two",
       Rec("03000000020005") + Rec("02000300E4F5") + Rec("01001000FF") + kEnd,
       {{0x0000, 0x0005}, {0x0010, 0x0011}}},
      {"records in any order; LF or CR line ends, blanks and blank lines around them",
       "  " + Rec("0180000041", "\n") + "\n" + Rec("0100000000", "\r") + Rec("01800100FF") + kEnd +
           " \r\n\r\n",
       {{0x0000, 0x0001}, {0x8000, 0x8002}}},
      {"a record past 64 KB runs on without wrapping",
       Rec("04FFFE00AABBCCDD") + kEnd,
       {{0xFFFE, 0x10002}}},
      {"extended linear and segment addresses",
       Rec("020000040001") + Rec("020010001122") + Rec("020000021000") + Rec("01000500FF") + kEnd,
       {{0x10005, 0x10006}, {0x10010, 0x10012}}},
      {"overlapping records, named by their lines",
       Rec("0400000001020304") + Rec("080010000000000000000000") + Rec("020002000000") +
           Rec("0400140000000000") + kEnd,
       {{0x0000, 0x0004}, {0x0010, 0x0018}},
       {{{0x0002, 0x0004}, 1, 3}, {{0x0014, 0x0018}, 2, 4}}},
      {"start addresses are noted and ignored",
       Rec("0400000300001000") + Rec("0100000022") + Rec("0400000500000100") + kEnd,
       {{0x0000, 0x0001}},
       {},
       {"line 1: a start address (record type 03), ignored",
        "line 3: a start address (record type 05), ignored"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(path, c.text);
    HexImage image = ReadIntelHex(path);
    EXPECT_EQ(image.path, path);
    EXPECT_EQ(image.used, c.used);
    ASSERT_EQ(image.overlaps.size(), c.overlaps.size());
    for (size_t i = 0; i < c.overlaps.size(); ++i) {
      EXPECT_EQ(image.overlaps[i].range, c.overlaps[i].range);
      EXPECT_EQ(image.overlaps[i].earlier_line, c.overlaps[i].earlier_line);
      EXPECT_EQ(image.overlaps[i].later_line, c.overlaps[i].later_line);
    }
    std::vector<std::string> notes;
    for (const std::string& note : c.notes) notes.push_back(path + ", " + note);
    EXPECT_EQ(image.notes, notes);
  }
}

TEST_F(IntelHexTest, ADamagedFileNamesTheFileAndTheLine) {
  const std::string data = Rec("03000000020005");
  struct Case {
    std::string text;
    std::string message;  // after "PATH, "
  } const cases[] = {
      {data + ":0300030002000502\r\n" + kEnd,
       "line 2: wrong checksum 02, the record's bytes give F3"},
      {data + ":03000300020005\r\n" + kEnd,
       "line 2: the record holds 2 data bytes, its byte count says 3"},
      {data + ":030003\r\n" + kEnd, "line 2: the record is cut short"},
      {data + ":03000300020005F\r\n" + kEnd, "line 2: the record ends in half a byte"},
      {data + "03000300020005F3\r\n" + kEnd, "line 2: not a record: a record begins with ':'"},
      {data + ":03000300 020005F3\r\n" + kEnd,
       "line 2: not a record: a record holds hexadecimal digits only"},
      {data + ":03000300020005F3\x1A" + kEnd,
       "line 2: the file ends without an end-of-file record"},
      {data, "line 1: the file ends without an end-of-file record"},
      {"", "line 1: the file ends without an end-of-file record"},
      {data + Rec("00000006") + kEnd, "line 2: unknown record type 06"},
      {Rec("03000004000100") + kEnd, "line 1: a record of type 04 holds 2 data bytes, this one 3"},
      {Rec("0100000100") + kEnd, "line 1: a record of type 01 holds 0 data bytes, this one 1"},
      {data + kEnd + "\r\n" + data, "line 4: more follows the end-of-file record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::WriteFile(path, c.text);
    try {
      ReadIntelHex(path);
      ADD_FAILURE() << "read without a failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Text(), path + ", " + c.message);
    }
  }
}

}  // namespace
}  // namespace merrow
