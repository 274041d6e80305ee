/*
 * Feeds serial output to a SerialExpectation in pieces and checks the message about the first
 * difference from the expected bytes, or that there is none. Take is called for each piece in
 * order, and Difference is asked once the output has ended, since only then can it be called too
 * short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "simulator/SerialExpectation.h"

namespace merrow {
namespace {

TEST(SerialExpectation, NamesTheFirstDifferenceWithTheBytesAroundIt) {
  // Bytes are counted from 1: in the long case "l" has index 21 and is called byte 22. The excerpt
  // starts sixteen bytes before it, at "5", and takes sixteen from the difference on, up to "+".
  const struct {
    std::string expected;
    std::vector<std::string> chunks;  // the output, as it comes
    std::optional<std::string> problem;
  } cases[] = {
      {"Hello\r\n", {"Hel", "lo\r", "\n"}, std::nullopt},
      {"", {}, std::nullopt},
      {"Hello",
       {"Help"},
       "the serial output differs from x at byte 4; expected \"Hello\", got \"Help\""},
      // Sixteen bytes on each side at the most, a difference in a later chunk.
      {"0123456789abcdefghijklmnopqrstuvwxyz+-",
       {"0123456789abcdefghij", "kXmnopqrstuvwxyz+-"},
       "the serial output differs from x at byte 22; expected "
       "\"56789abcdefghijklmnopqrstuvwxyz+\", "
       "got \"56789abcdefghijkXmnopqrstuvwxyz+\""},
      // Control bytes, quotes and backslashes are escaped.
      {"a\r\n\"\\\x01",
       {"a\r\n\"\\\x02"},
       "the serial output differs from x at byte 6; expected \"a\\r\\n\\\"\\\\\\x01\", got "
       "\"a\\r\\n\\\"\\\\\\x02\""},
      {"Bye.\r\n",
       {"Bye"},
       "the serial output is shorter than x: it ends after 3 of its 6 bytes; expected "
       "\"Bye.\\r\\n\", got \"Bye\""},
      {"Bye",
       {"By", "e.\r\n"},
       "the serial output is longer than x: it goes on after its 3 bytes; expected \"Bye\", got "
       "\"Bye.\\r\\n\""},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, as it gathers what it is given.
    SerialExpectation expectation(c.expected, "x");
    for (const std::string& chunk : c.chunks) expectation.Take(chunk);
    EXPECT_EQ(expectation.Difference(), c.problem) << c.expected;
  }
}

}  // namespace
}  // namespace merrow
