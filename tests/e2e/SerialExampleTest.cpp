// The serial example through the whole chain (the stand-in compiler, the
// real assembler) and then in the real simulator: what it sends, and how
// its run ends.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

struct SerialExample : ::testing::Test {
  test::TempDir dir;
  std::string folder = dir.File("serial example");

  SerialExample() {
    std::filesystem::copy(EXAMPLE_DIR "/../serial", folder);
    test::ProgramResult built =
        Cli({"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, "serial.p80"});
    EXPECT_EQ(built.status, 0) << built.out << built.err;
  }
  test::ProgramResult Cli(std::vector<std::string> words) const {
    return test::RunCli(words, folder,
                        {"XDG_CONFIG_HOME=" + dir.File("config"), "TMPDIR=" + dir.Path()});
  }
};

TEST_F(SerialExample, GreetsAnswersEachLineAndEnds) {
  test::ProgramResult result =
      Cli({"--input-file", "input.txt", "--expect", "expected.txt", "simulate", "serial.p80"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Hello from Merrow. Type a line, or a full stop to end.\r\n"
            "You said: hello\r\n"
            "You said: Merrow here\r\n"
            "Bye.\r\n");
  EXPECT_EQ(result.out, test::ReadFile(folder + "/expected.txt"));
  // The board's AT89S52 is an 8052 to the simulator.
  EXPECT_NE(result.err.find(" -t 8052 -X 11059200 "), std::string::npos) << result.err;
  EXPECT_TRUE(result.err.ends_with(
      "merrow-cli: the program ended at 001E (a jump to itself) after 0.065 s, 715,164 clock "
      "cycles\n"
      "merrow-cli: ports P0=FF P1=02 P2=FF P3=FF\n"))
      << result.err;
}

TEST_F(SerialExample, ItsProfileTellsCallsFromLoops) {
  // AnswerLines loops back to its first instruction after each line it
  // answers: one call. The body holds the whole run but the reset's jump.
  test::ProgramResult result =
      Cli({"--profile", "--input-file", "input.txt", "simulate", "serial.p80"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(
      result.err.ends_with("merrow-cli:      calls    clock cycles  procedure\n"
                           "merrow-cli:          1         715,140  Serial\n"
                           "merrow-cli:        102         593,952  SendByte\n"
                           "merrow-cli:          4         463,752  SendText\n"
                           "merrow-cli:          1         345,984  AnswerLines\n"
                           "merrow-cli:          4          46,752  NewLine\n"
                           "merrow-cli:          1             132  SerialInit\n"))
      << result.err;
}

TEST_F(SerialExample, WithoutInputItWaitsUntilTheTimeLimit) {
  test::ProgramResult result = Cli({"--for", "200ms", "simulate", "serial.p80"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Hello from Merrow. Type a line, or a full stop to end.\r\n");
  EXPECT_NE(result.err.find("merrow-cli: stopped at the time limit of 0.2 s, at "),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(result.err.ends_with("merrow-cli: ports P0=FF P1=00 P2=FF P3=FF\n")) << result.err;
}

}  // namespace
}  // namespace merrow
