#include <gtest/gtest.h>

#include "simulator/TextModeSerial.h"

namespace merrow {
namespace {

// What the C library's text-mode writing makes of the program's bytes is
// what TextModeSerialInput makes of them: each LF after a CR.
TEST(TextModeSerial, TheOutputFileGivesBackTheProgramsBytesInAnyPieces) {
  const std::string sent_cases[] = {
      "Hi\r\n", "\n\n", "\r\r\n\r", std::string("a\0b\x1a\xff\n", 6), "\r", "", "x\ry\n\rz",
  };
  for (const std::string& sent : sent_cases) {
    std::string file = TextModeSerialInput(sent);
    for (size_t cut = 0; cut <= file.size(); ++cut) {
      TextModeSerialOutput output;
      std::string got = output.Take(std::string_view(file).substr(0, cut));
      got += output.Take(std::string_view(file).substr(cut));
      got += output.Finish();
      EXPECT_EQ(got, sent) << "cut at " << cut;
    }
  }
}

TEST(TextModeSerial, TheInputFileHasACrBeforeEachLfAndEndsAtTheFirst1A) {
  EXPECT_EQ(TextModeSerialInput("a\nb\r\nc\r"), "a\r\nb\r\r\nc\r");
  EXPECT_EQ(TextModeInputEnd("ab\x1a"
                             "c\x1a"),
            2u);
  EXPECT_EQ(TextModeInputEnd(std::string("a\0b", 3)), std::nullopt);
}

}  // namespace
}  // namespace merrow
