#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "common/ByteScan.h"

namespace merrow {
namespace {

// Every text length around the 16-byte steps, every start and every place of
// the byte looked for; each text lives in a heap block of exactly its size,
// so that the sanitizer build reports any read beyond it.
TEST(ByteScan, FindsTheFirstWantedByteAndReadsNothingBeyondTheText) {
  for (size_t size = 0; size <= 40; ++size) {
    auto bytes = std::make_unique<char[]>(size);
    std::string_view text(bytes.get(), size);
    for (size_t wanted = 0; wanted <= size; ++wanted) {  // size: none wanted
      for (size_t i = 0; i < size; ++i) bytes[i] = i == wanted ? 'c' : (i % 2 ? 'x' : '\xFF');
      if (wanted + 3 < size) bytes[wanted + 3] = 'a';  // a later hit does not count
      for (size_t from = 0; from <= size; ++from) {
        size_t expected = from <= wanted ? wanted : (from <= wanted + 3 && wanted + 3 < size ? wanted + 3 : size);
        EXPECT_EQ(FindFirstOf(text, from, 'a', 'b', 'c'), expected)
            << "size " << size << " wanted " << wanted << " from " << from;
      }
      EXPECT_EQ(FindByte(text, 0, 'c'), wanted);
    }
  }
}

}  // namespace
}  // namespace merrow
