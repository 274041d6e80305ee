#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/LineRelay.h"

namespace merrow {
namespace {

/// What the relay passed on and read, as one record: bytes as "[...]",
/// each line read as "<...>", in the order they came.
std::string Relayed(const std::vector<std::string>& chunks, bool finish = true) {
  std::string record;
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict, wrongly) where
  // a literal is put before a temporary string.
  auto add = [&](char open, std::string_view text, char close) {
    record += open;
    record += text;
    record += close;
  };
  LineRelay relay([&](std::string_view bytes) { add('[', bytes, ']'); },
                  [&](std::string_view line, bool ended) { add('<', line, ended ? '>' : '~'); });
  for (const std::string& chunk : chunks) relay.Take(chunk);
  if (finish) relay.Finish();
  return record;
}

TEST(LineRelay, PassesBytesOnAtOnceAndReadsEachLineOnceItEnds) {
  // Each line is read before the next is passed on: what is added after a
  // line comes right after it.
  EXPECT_EQ(Relayed({"one\ntwo\n"}), "[one\n]<one>[two\n]<two>");
  // A line in pieces is read when it ends; its bytes went on before.
  EXPECT_EQ(Relayed({"par", "tial\r\n"}), "[par][tial\r\n]<partial>");
  // Without a line end the bytes still go on at once, and the line is read
  // when the program ends.
  EXPECT_EQ(Relayed({"no end"}, false), "[no end]");
  EXPECT_EQ(Relayed({"no end"}), "[no end]<no end~");  // "~": read without a line end
  EXPECT_EQ(Relayed({"\n\n"}), "[\n]<>[\n]<>");
  EXPECT_EQ(Relayed({}), "");
}

TEST(LineRelay, ALineTooLongToReadIsPassedOnButNotRead) {
  const std::string long_line(100 * 1024, 'x');
  const std::string head = long_line.substr(0, 70000);
  const std::string tail = long_line.substr(70000);
  EXPECT_EQ(Relayed({head, tail + "\nnext\n"}), '[' + head + "][" + tail + "\n][next\n]<next>");
}

}  // namespace
}  // namespace merrow
