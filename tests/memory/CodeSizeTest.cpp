/*
 * Runs a table of texts through ParseCodeSize. Decimal digits with an optional k or K for 1,024
 * give a size from 1 to 65,536 bytes, with blanks around them allowed, while 65K, 0, 8KB and the
 * like give an empty optional.
 */
#include <gtest/gtest.h>

#include "memory/CodeSize.h"

namespace merrow {
namespace {

TEST(CodeSize, ReadsKilobytesAndBytes) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> size;
  } const cases[] = {
      {"2K", 2048},
      {"8k", 8192},
      {"64K", 65536},
      {" 12K ", 12288},
      {"8192", 8192},
      {"65536", 65536},
      {"1", 1},
      {"0064K", 65536},
      {"0000008K", 8192},
      {"00000000065536", 65536},
      {"0000065537", {}},
      {"65K", {}},
      {"65537", {}},
      {"0", {}},
      {"0K", {}},
      {"", {}},
      {"K", {}},
      {"8 K", {}},
      {"8KB", {}},
      {"0x2000", {}},
      {"-2K", {}},
      {"+2K", {}},
      {"99999999999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCodeSize(c.text), c.size) << c.text;
}

}  // namespace
}  // namespace merrow
