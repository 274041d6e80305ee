/*
 * Checks FindEndingJumps, which looks through a program's bytes for unconditional 8051 jumps whose
 * target is their own address. Each case wraps raw bytes in a HexImage and compares the addresses
 * found, in order.
 */
#include <gtest/gtest.h>

#include "simulator/EndingJumps.h"

namespace merrow {
namespace {

HexImage Image(std::vector<HexData> data) {
  HexImage image;
  image.data = std::move(data);
  return image;
}

TEST(EndingJumps, AreJumpsToThemselvesThatNoConditionGuards) {
  // SJMP counts from the next instruction: 0x27 + 2 - 2 = 0x27. AJMP takes the upper five address
  // bits from there too, so at 0x07FE the next address is 0x0800 and the target 0x08FE, not
  // itself. In the last row 0x41 lies inside a MOV, yet it is reported, because every offset is
  // tried.
  const struct {
    const char* what;
    std::uint64_t first;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> found;
  } cases[] = {
      {"SJMP $", 0x27, {0x80, 0xFE}, {0x27}},
      {"LJMP $", 0x1234, {0x02, 0x12, 0x34}, {0x1234}},
      {"AJMP $ in page 0", 0x0123, {0x21, 0x23}, {0x0123}},
      {"AJMP $ in page 7", 0x3F00, {0xE1, 0x00}, {0x3F00}},
      {"JNB TI,$ waits", 0x16, {0x30, 0x99, 0xFD}, {}},
      {"JNB RI,$ waits", 0x10, {0x30, 0x98, 0xFD}, {}},
      {"DJNZ R7,$ counts", 0x10, {0xDF, 0xFE}, {}},
      {"SJMP elsewhere", 0x27, {0x80, 0xFC}, {}},
      {"LJMP elsewhere", 0x1234, {0x02, 0x12, 0x35}, {}},
      {"AJMP into the next page", 0x07FE, {0x01, 0xFE}, {}},
      {"cut off after the opcode", 0x27, {0x80}, {}},
      {"past the code space", 0xFFFF, {0x80, 0xFE}, {}},
      {"two in a row, and data that looks like one",
       0x40,
       {0x74, 0x80, 0xFE, 0x80, 0xFE},
       {0x41, 0x43}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindEndingJumps(Image({{c.first, c.bytes}})), c.found) << c.what;
}

TEST(EndingJumps, ALaterRecordTakesAnEarliersPlace) {
  // The second record replaces the byte at 0x11, so the jump's offset becomes FD and it no longer
  // meets itself; below, FE completes one.
  EXPECT_EQ(FindEndingJumps(Image({{0x10, {0x80, 0xFE}}, {0x11, {0xFD}}})),
            std::vector<std::uint16_t>{});
  EXPECT_EQ(FindEndingJumps(Image({{0x10, {0x80, 0x00}}, {0x11, {0xFE}}})),
            std::vector<std::uint16_t>{0x10});
}

}  // namespace
}  // namespace merrow
