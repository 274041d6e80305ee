/*
 * Checks that bytes become shown text as UTF-8 where they are valid and as Latin-1 otherwise, and
 * that a UTF-8 path converts back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/TextBridge.h"

namespace merrow::test {
namespace {

TEST(TextBridge, ShowsUtf8AsItIsAndOtherBytesAsLatin1) {
  EXPECT_EQ(ShownText("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
  // B4 cannot stand alone in UTF-8, so the text is taken as Latin-1.
  EXPECT_EQ(ShownText("x := $41 {`A\xb4};"), QString::fromLatin1("x := $41 {`A\xb4};"));
  EXPECT_EQ(ShownText(std::string("a\0b", 3)), QString::fromLatin1("a\0b", 3));
  EXPECT_EQ(TextBytes(ShownText("/home/ann/caf\xc3\xa9")), "/home/ann/caf\xc3\xa9");
}

}  // namespace
}  // namespace merrow::test
