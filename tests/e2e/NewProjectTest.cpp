/*
 * Runs the CLI's new command in temporary directories and takes what it writes through the later
 * steps: the build, and for each chip's template a simulated run too. Both tests end by asking for
 * the same project again, which must fail with status 1 and name the file in the way.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/BoardTemplate.h"
#include "board/Chip.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;

TEST(CliNew, WritesATemplateThatBuildsAndNeverOverwrites) {
  // The file keeps the name as given, while the program line needs an identifier: a space becomes
  // an underscore, and a leading digit gets a P before it.
  struct Case {
    const char* name;
    const char* file;
    const char* program_line;
  } const cases[] = {
      {"hello", "hello.p80", "program hello;"},
      {"my blinker.p80", "my blinker.p80", "program my_blinker;"},
      {"8051", "8051.p80", "program P8051;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto result = RunCli({"new", c.name}, dir.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    std::string project = dir.File(c.file);
    EXPECT_EQ(result.out, std::string("Wrote ") + c.file + "; build it with: merrow-cli build " +
                              c.file + "\n");
    // Kept to compare with the file after the second, refused run.
    std::string source = ReadFile(project);
    EXPECT_TRUE(source.starts_with(std::string(c.program_line) + "\n")) << source;

    // A string section, an assembler procedure and a character literal,
    // through the stand-in compiler and the real assembler.
    auto build = RunCli(
        {"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, c.file}, dir.Path());
    EXPECT_EQ(build.status, 0) << build.out << build.err;
    EXPECT_NE(build.out.find("Processing string at $8000"), std::string::npos) << build.out;
    EXPECT_NE(build.out.find("Assembler procedure PAUSE processed"), std::string::npos);
    // Swaps the last three characters for the compiler source's extension: my blinker.p80 becomes
    // my blinker.p51. The template's character literal must appear there as $41.
    EXPECT_NE(
        ReadFile(dir.File(std::string(c.file).replace(std::string(c.file).size() - 3, 3, "p51")))
            .find("$41"),
        std::string::npos);

    auto again = RunCli({"new", c.name}, dir.Path());
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, std::string("merrow-cli: ") + c.file +
                             " already exists - Merrow does not write over it.\n");
    EXPECT_EQ(ReadFile(project), source);
  }
}

TEST(CliNew, EachChipsTemplateBuildsAndGreetsInTheSimulator) {
  TempDir dir;
  for (const Chip& chip : kChips) {
    const std::string name(chip.name);
    SCOPED_TRACE(name);
    const std::string folder = dir.File(name);
    // Every chip uses the same project name, so each needs a folder of its own; otherwise the
    // second would be refused as already existing.
    std::filesystem::create_directories(folder);
    auto made = RunCli({"new", "--board", name, "my greeting"}, folder);
    // Stops the test here, as the board file, the build and the run all depend on this step.
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string board = ReadFile(folder + "/my greeting.board");
    EXPECT_TRUE(board.starts_with("[board]\r\nChip=" + name +
                                  "\r\nClock=" + std::string(TemplateClockOf(chip).text) + "\r\n"))
        << board;

    auto build = RunCli(
        {"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, "my greeting.p80"},
        folder);
    ASSERT_EQ(build.status, 0) << build.out << build.err;
    // The limit keeps a program that never ends from hanging the test. Reaching it also gives
    // status 0, so the message checked below is what shows that the program ended by itself.
    auto run = RunCli({"--for", "2s", "simulate", "my greeting.p80"}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Hello from the " + name + ".\r\n");
    EXPECT_NE(run.err.find("merrow-cli: the program ended at "), std::string::npos) << run.err;
  }
  // Either file there already: nothing is written.
  const std::string folder = dir.File("AT89S52");
  // With the source gone and the board file left from the loop, only the board can cause the
  // refusal. The last check then shows that the source was not written before the refusal.
  std::filesystem::remove(folder + "/my greeting.p80");
  auto again = RunCli({"new", "--board", "AT89S52", "my greeting"}, folder);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "merrow-cli: my greeting.board already exists - Merrow does not write over it.\n");
  EXPECT_FALSE(test::Exists(folder + "/my greeting.p80"));
}

}  // namespace
}  // namespace merrow
