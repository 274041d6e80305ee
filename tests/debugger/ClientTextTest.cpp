#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/ClientText.h"

namespace merrow {
namespace {

TEST(ClientText, PassesUtf8AndGivesOtherBytesTheirLatin1Characters) {
  struct Row {
    std::vector<std::string> pieces;
    std::string text;
  };
  const Row rows[] = {
      {{"Hello\r\n"}, "Hello\r\n"},
      {{"caf\xC3\xA9"}, "caf\xC3\xA9"},
      {{"caf\xC3", "\xA9!"}, "caf\xC3\xA9!"},          // a character cut in two
      {{"\xE9t\xE9!"}, "\xC3\xA9t\xC3\xA9!"},          // Latin-1 bytes
      {{"\xC0\x80"}, "\xC3\x80\xC2\x80"},              // an overlong form is no character
      {{"\xED\xA0\x80"}, "\xC3\xAD\xC2\xA0\xC2\x80"},  // nor a surrogate
      {{"\xF0\x9F\x98"}, ""},                          // held: the rest may come
  };
  for (const Row& row : rows) {
    ClientText text;
    std::string shown;
    for (const std::string& piece : row.pieces) shown += text.Take(piece);
    EXPECT_EQ(shown, row.text) << row.pieces[0];
  }
  ClientText cut;
  EXPECT_EQ(cut.Take("\xF0\x9F\x98"), "");
  EXPECT_EQ(cut.Flush(), "\xC3\xB0\xC2\x9F\xC2\x98");
}

}  // namespace
}  // namespace merrow
