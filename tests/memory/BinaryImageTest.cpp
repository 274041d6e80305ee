// The binary image a programmer takes, made from the HEX file by our own
// reader, against what binutils' objcopy makes from the same file.

#include <gtest/gtest.h>

#include "common/Failure.h"
#include "memory/BinaryImage.h"
#include "support/HexRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"

namespace merrow {
namespace {

using test::HexRecord;
using test::kHexEnd;

struct BinaryImageTest : ::testing::Test {
  test::TempDir dir;
  std::string hex = dir.File("my prog.hex");

  /// What `objcopy -I ihex -O binary` makes of the HEX file.
  std::optional<std::string> Objcopied() {
    test::ProgramResult made =
        test::RunProgram({"objcopy", "-I", "ihex", "-O", "binary", hex, dir.File("objcopy.bin")});
    if (made.status != 0) return std::nullopt;
    return test::ReadFile(dir.File("objcopy.bin"));
  }
};

TEST_F(BinaryImageTest, IsWhatObjcopyMakesOfTheSameHexFile) {
  if (FindProgram("objcopy").empty())
    GTEST_SKIP() << "objcopy (Debian's binutils) is not there to compare with";
  const std::string example = test::ReadFile(MERROW_TESTS_DIR "/e2e/demo.hex");
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"the example program, code and strings far apart", example},
      {"a gap between two records",
       HexRecord("0300000002003A") + HexRecord("020010001234") + kHexEnd},
      {"records out of address order",
       HexRecord("020010001234") + HexRecord("0300000002003A") + kHexEnd},
      {"a later record over an earlier one",
       HexRecord("0300000002003A") + HexRecord("0100010055") + kHexEnd},
      {"an extended linear address of 0",
       HexRecord("020000040000") + HexRecord("03000000020100") + kHexEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(hex, c.text);
    std::optional<std::string> objcopied = Objcopied();
    ASSERT_TRUE(objcopied);
    EXPECT_EQ(BinaryImage(ReadIntelHex(hex), 64 * 1024), *objcopied);
  }
}

TEST_F(BinaryImageTest, BeginsAtAddressZeroAndStaysWithinTheChip) {
  // objcopy begins at the lowest address; a chip's flash at 0, where the
  // programmer puts the image's first byte.
  test::WriteFile(hex, HexRecord("020010001234") + kHexEnd);
  EXPECT_EQ(BinaryImage(ReadIntelHex(hex), 8 * 1024), std::string(16, '\0') + "\x12\x34");
  test::WriteFile(hex, kHexEnd);
  EXPECT_EQ(BinaryImage(ReadIntelHex(hex), 8 * 1024), "");
  test::WriteFile(hex, HexRecord("02FFFF001234") + kHexEnd);
  try {
    BinaryImage(ReadIntelHex(hex), 64 * 1024);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(),
              hex + ": a binary image of it would take 65,537 bytes, more than the chip's 65,536");
  }
}

}  // namespace
}  // namespace merrow
