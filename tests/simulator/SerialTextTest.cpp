#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/SerialText.h"

namespace merrow {
namespace {

/// The pieces written out in one line of text: a line end as "|", a byte
/// as SerialText writes it, text as it is.
std::string Written(const std::vector<SerialPiece>& pieces) {
  std::string written;
  for (const SerialPiece& piece : pieces) {
    if (piece.kind == SerialPiece::kText) written += "[" + piece.text + "]";
    if (piece.kind == SerialPiece::kByte) written += SerialText::ByteText(piece.byte);
    if (piece.kind == SerialPiece::kLineEnd) written += "|";
  }
  return written;
}

TEST(SerialText, CutsBytesIntoTextLineEndsAndShownBytes) {
  struct Case {
    std::string bytes;
    std::string written;
  } cases[] = {
      {"Hello", "[Hello]"},
      {"a\r\nb", "[a]|[b]"},
      {"a\nb\rc", "[a]|[b]|[c]"},
      {"\r\r\n\n", "|||"},  // CR, CR LF, LF
      {"\n\r", "||"},       // LF CR is two ends
      {std::string("\x01\x07\x1b[0m\x7f\x80\xff", 9), "<01><07><1B>[[0m]<7F><80><FF>"},
      {std::string("a\0b", 3), "[a]<00>[b]"},
      {"\t~ ", "<09>[~ ]"},
  };
  for (const Case& c : cases) {
    SerialText text;
    EXPECT_EQ(Written(text.Take(c.bytes)), c.written) << c.written;
  }
}

TEST(SerialText, ACrAndItsLfInTwoPiecesAreOneLineEnd) {
  SerialText text;
  EXPECT_EQ(Written(text.Take("one\r")), "[one]|");
  EXPECT_EQ(Written(text.Take("\ntwo\r")), "[two]|");
  EXPECT_EQ(Written(text.Take("\r")), "|");
  EXPECT_EQ(Written(text.Take("x")), "[x]");
  EXPECT_EQ(Written(text.Take("\n")), "|");
}

}  // namespace
}  // namespace merrow
