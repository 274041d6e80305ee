#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/LineRelay.h"

namespace merrow {
namespace {

/// What the relay passed on and read, as one record: bytes as "[...]",
/// each line read as "<...>" followed by how it ended ("" LF or CR LF, "r"
/// a lone CR, "~" none), in the order they came.
std::string Relayed(const std::vector<std::string>& chunks, bool finish = true) {
  std::string record;
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict, wrongly) where
  // a literal is put before a temporary string.
  auto add = [&](char open, std::string_view text, std::string_view close) {
    record += open;
    record += text;
    record += close;
  };
  LineRelay relay([&](std::string_view bytes) { add('[', bytes, "]"); },
                  [&](const RelayedLine& line) {
                    add('<', line.text,
                        line.end == LineEnd::kLineFeed         ? ">"
                        : line.end == LineEnd::kCarriageReturn ? ">r"
                                                               : ">~");
                  });
  for (const std::string& chunk : chunks) relay.Take(chunk);
  if (finish) relay.Finish();
  return record;
}

TEST(LineRelay, PassesBytesOnAtOnceAndReadsEachLineOnceItEnds) {
  struct Case {
    std::vector<std::string> chunks;
    bool finish;
    const char* relayed;
  } const cases[] = {
      // Each line is read before the next is passed on: what is added after
      // a line comes right after it.
      {{"one\ntwo\n"}, true, "[one\n]<one>[two\n]<two>"},
      // A line in pieces is read when it ends; its bytes went on before.
      {{"par", "tial\r\n"}, true, "[par][tial\r\n]<partial>"},
      // Without a line end the bytes still go on at once, and the line is
      // read when the program ends.
      {{"no end"}, false, "[no end]"},
      {{"no end"}, true, "[no end]<no end>~"},
      {{"\n\n"}, true, "[\n]<>[\n]<>"},
      {{}, true, ""},
      // A lone CR ends a line too, as the text file rules read one.
      {{"one\rtwo\r\nthree\rfour"},
       true,
       "[one\r]<one>r[two\r\n]<two>[three\r]<three>r[four]<four>~"},
      // A CR at the end of a piece waits for the next byte to say which.
      {{"one\r", "\ntwo"}, true, "[one\r][\n]<one>[two]<two>~"},
      {{"one\r", "two\r"}, false, "[one\r]<one>r[two\r]"},
      {{"one\r", "two\r"}, true, "[one\r]<one>r[two\r]<two>r"},
      {{"\r", "\r", "\n"}, true, "[\r]<>r[\r][\n]<>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Relayed(c.chunks, c.finish), c.relayed) << c.relayed;
}

TEST(LineRelay, ALineTooLongToKeepIsPassedOnWholeAndReadCut) {
  const std::string long_line(100 * 1024, 'x');
  const std::string head = long_line.substr(0, 70000);
  const std::string tail = long_line.substr(70000);
  std::string passed;
  std::vector<RelayedLine> lines;
  std::vector<std::string> texts;
  LineRelay relay([&](std::string_view bytes) { passed += bytes; },
                  [&](const RelayedLine& line) {
                    lines.push_back(line);
                    texts.emplace_back(line.text);
                  });
  relay.Take(head);
  relay.Take(tail + "\nnext\n");
  relay.Finish();
  EXPECT_EQ(passed, long_line + "\nnext\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(texts[0], long_line.substr(0, LineRelay::kLongestReadLine));
  EXPECT_EQ(lines[0].length, long_line.size());
  EXPECT_TRUE(lines[0].Cut());
  EXPECT_EQ(texts[1], "next");
  EXPECT_FALSE(lines[1].Cut());
}

}  // namespace
}  // namespace merrow
