/*
 * Feeds byte pieces to a DapFraming and compares the messages it yields, and whether it reports a
 * broken stream, with what each case expects. Next is drained after each Take, because one piece
 * may complete several messages or none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/DapFraming.h"

namespace merrow {
namespace {

struct FramingCase {
  const char* what;
  std::vector<std::string> pieces;
  std::vector<std::string> messages;
  bool broken = false;
};

TEST(DapFraming, ReadsEachMessageByItsLengthAndEndsAStreamItCannotRead) {
  // In the second case the length 4 covers only {"a" and the later :1} stays unread as the start
  // of another header. An unfinished body yields nothing yet leaves the stream unbroken.
  const FramingCase cases[] = {
      {"two messages in one piece",
       {"Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]"},
       {"{}", "[1]"}},
      {"a message in pieces, its length among other fields in any case",
       {"Content-Type: application/json\r\ncontent-len", "gth:  4 \r\n\r", "\n{\"a\"", ":1}"},
       {"{\"a\""}},
      {"a body that is not whole yet", {"Content-Length: 10\r\n\r\n{}"}, {}},
      {"no Content-Length", {"Content-Type: json\r\n\r\n{}"}, {}, true},
      {"a length that is no number", {"Content-Length: 1x\r\n\r\n{}"}, {}, true},
      {"a length of gigabytes", {"Content-Length: 99999999999\r\n\r\n"}, {}, true},
      {"a header without an end", {std::string(DapFraming::kLongestHeader + 1, 'x')}, {}, true},
  };
  for (const FramingCase& row : cases) {
    DapFraming framing;
    std::vector<std::string> read;
    for (const std::string& piece : row.pieces) {
      framing.Take(piece);
      while (std::optional<std::string> message = framing.Next()) read.push_back(*message);
    }
    EXPECT_EQ(read, row.messages) << row.what;
    EXPECT_EQ(framing.Broken().has_value(), row.broken) << row.what;
  }
}

TEST(DapFraming, FramesAMessageAsItReadsOne) {
  DapFraming framing;
  // The second message has length 0, so Next must return an empty string, distinct from nullopt
  // for no message.
  framing.Take(FrameDapMessage("{\"seq\":1}") + FrameDapMessage(""));
  EXPECT_EQ(framing.Next(), "{\"seq\":1}");
  EXPECT_EQ(framing.Next(), "");
  EXPECT_EQ(framing.Next(), std::nullopt);
}

}  // namespace
}  // namespace merrow
