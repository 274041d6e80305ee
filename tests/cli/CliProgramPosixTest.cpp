// merrow-cli program on a project of the test's own, in a folder with a
// blank in its name, with a programmer that records how it was started and
// with the real s51dude when it is installed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "board/AvrdudePartFile.h"
#include "board/ProgrammerPresets.h"
#include "support/HexRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"

namespace merrow {
namespace {

using test::CodeRecords;
using test::CrLfLines;
using test::kHexEnd;
using test::ReadFile;
using test::WriteFile;

/// How the command shown begins: the project's folder as the command line
/// names it.
const std::string kInFolder = "cd 'my board/' && ";

// The paths are built from dir, so it must stay the first member. After construction the project
// is ready to be programmed except for its board file, which each test writes to suit its case.
struct CliProgram : ::testing::Test {
  test::TempDir dir;
  std::string folder = dir.File("my board");
  std::string tools = dir.File("tools");
  std::string hex = folder + "/demo.hex";

  CliProgram() {
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(tools);
    WriteFile(folder + "/demo.p80", CrLfLines({"program demo;", "begin", "end."}));
    WriteFile(folder + "/demo.a80", CrLfLines({"END"}));
    // This must follow the two source files, because it also moves their times back and that fails
    // on a file that does not exist.
    WriteProgram(CodeRecords(0, 64));
    // Each argument on a line of its own, the folder it ran in, output on
    // both streams, and an exit status of its own.
    WriteRecorder("record-programmer");
  }
  /// A programmer named `name` on the test's PATH that records how it was
  /// started.
  void WriteRecorder(const std::string& name) const {
    // The script writes its records beside itself, since $0 is the path it was started by. printf
    // repeats its format for each argument, so one with a blank in it stays on a single line and a
    // wrongly split one shows as two. Status 3 cannot be mistaken for the 0 of a dry run or the 1
    // of a refusal.
    test::WriteExecutable(tools + "/" + name,
                          "#!/bin/sh\n"
                          "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                          "pwd > \"$0.folder\"\n"
                          "echo 'erasing... 100%'\n"
                          "echo 'verify: skipped' >&2\n"
                          "exit 3\n");
  }
  /// The built program, made after its sources, as a build makes it.
  void WriteProgram(const std::string& records) const {
    WriteFile(hex, records + kHexEnd);
    // Moving the sources back an hour makes the program clearly the newer one at once, with no
    // waiting and however coarse the file times are.
    auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* source : {"/demo.p80", "/demo.a80"})
      std::filesystem::last_write_time(folder + source, earlier);
  }
  void WriteBoard(std::initializer_list<std::string> lines) const {
    WriteFile(folder + "/demo.board", CrLfLines(lines));
  }
  test::ProgramResult Program(std::vector<std::string> options = {}) const {
    // The options go before the command word, and the project is named relative to the folder the
    // command runs in. The tools folder leads PATH, so a recorder is found before an installed
    // program of the same name, while the rest of PATH stays within reach for the test that wants
    // the real s51dude.
    options.insert(options.end(), {"program", "my board/demo.p80"});
    return test::RunCli(options, dir.Path(),
                        {test::SettingsFolderEntry(dir.File("config")),
                         "PATH=" + tools + ":" + std::getenv("PATH")});
  }
};

TEST_F(CliProgram, TheProgrammerGetsEachArgumentWholeAndItsStatusIsPassedOn) {
  WriteBoard({"[board]", "Chip=STC89C52RC", "[programmer]",
              "Command=record-programmer -P stc89 -p %p %f", "Port=/dev/ttyUSB0"});
  test::ProgramResult result = Program();
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.out, "erasing... 100%\n");
  // The command shown puts quotes only around the path with a blank. The recorded arguments below
  // hold the same path without them, so the quotes are for the reader and are not passed on.
  EXPECT_EQ(result.err, kInFolder + tools + "/record-programmer -P stc89 -p /dev/ttyUSB0 '" + hex +
                            "'\nverify: skipped\n");
  EXPECT_EQ(ReadFile(tools + "/record-programmer.args"),
            "-P\nstc89\n-p\n/dev/ttyUSB0\n" + hex + "\n");
  // merrow-cli was started one level up; the programmer runs in the project's own folder.
  EXPECT_EQ(ReadFile(tools + "/record-programmer.folder"), folder + "\n");
}

TEST_F(CliProgram, EachPresetGetsTheProgramItsImageAndThePortWhole) {
  const std::string port = "/dev/serial/by-id/usb-My Adapter-port0";
  const std::string image = folder + "/demo.bin";
  for (const ProgrammerPreset& preset : kProgrammerPresets) {
    SCOPED_TRACE(preset.label);
    std::string command(preset.command);
    // The command's first word names the program, and a recorder of that name is put on PATH to be
    // started in its place. The chip is the first of the preset's blank-separated list; with a
    // single chip, find gives npos and substr takes the whole text.
    std::string program = command.substr(0, command.find(' '));
    std::string chip(preset.chips.substr(0, preset.chips.find(' ')));
    WriteRecorder(program);
    WriteBoard({"[board]", "Chip=" + chip, "[programmer]", "Command=" + command, "Port=" + port});
    // As the assembler leaves one: not the program's image.
    WriteFile(image, "the assembler's NAME.bin");
    test::ProgramResult result = Program();
    EXPECT_EQ(result.status, 3) << result.err;
    // The command's words, each placeholder's value within its own.
    std::string expected;
    // The command is split into words before any value is filled in. Done the other way round, the
    // blank in "usb-My Adapter-port0" would break the port into two arguments.
    std::istringstream words(command.substr(program.size()));
    for (std::string word; words >> word;) {
      // A placeholder can be part of a longer word, so only its two characters are replaced and
      // the text around them is kept.
      for (auto [mark, value] : {std::pair{"%f", hex}, {"%b", image}, {"%p", port}})
        if (size_t at = word.find(mark); at != std::string::npos) word.replace(at, 2, value);
      expected += word + "\n";
    }
    EXPECT_EQ(ReadFile(tools + "/" + program + ".args"), expected);
    // The binary image is made anew for a programmer that takes one.
    bool takes_image = command.find("%b") != std::string::npos;
    // The program is 64 zero bytes, so a fresh image is exactly 64 NUL characters. Where the
    // command has no %b, the old content must still be there, untouched.
    EXPECT_EQ(ReadFile(image), takes_image ? std::string(64, '\0') : "the assembler's NAME.bin");
  }
}

TEST_F(CliProgram, TheAvrdudePartFileIsWrittenOnceAndThenTheUsers) {
  std::string avrdude;
  // If no preset had this label, the command would stay empty, no recorder would start, and the
  // check for status 3 would fail.
  for (const ProgrammerPreset& preset : kProgrammerPresets)
    if (preset.label == "avrdude, AT89S52") avrdude = preset.command;
  const std::string part_file = folder + "/" + std::string(kAvrdudePartFileName);
  WriteRecorder("avrdude");
  WriteBoard(
      {"[board]", "Chip=AT89S52", "[programmer]", "Command=" + avrdude, "Port=/dev/ttyUSB0"});
  EXPECT_EQ(Program().status, 3);
  EXPECT_EQ(ReadFile(part_file), AvrdudePartFileText());
  // The second run finds a part file already there and must keep it, or changes made by the user
  // would be lost at each launch.
  WriteFile(part_file, "# mine\n");
  EXPECT_EQ(Program().status, 3);
  EXPECT_EQ(ReadFile(part_file), "# mine\n");
  // A refused launch writes nothing.
  std::filesystem::remove(part_file);
  // This board names neither chip nor port, and the launch is refused. Removing the part file
  // first lets the check show that the refusal comes before anything is written.
  WriteBoard({"[programmer]", "Command=" + avrdude});
  EXPECT_EQ(Program().status, 1);
  EXPECT_FALSE(test::Exists(part_file));
}

TEST_F(CliProgram, ADryRunChecksAndShowsTheCommandButStartsNothing) {
  // The options stand in for the board file's command and port.
  WriteBoard({"[programmer]", "Command=other-programmer %f", "Port=/dev/ttyS0"});
  test::ProgramResult result =
      Program({"--dry-run", "--programmer", "record-programmer -p %p -u %f", "--port=COM9"});
  // Status 0 in place of the recorder's 3, and the missing record below, show that the programmer
  // was not started. The --programmer value is a single argument here and is split into words by
  // merrow-cli.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, kInFolder + tools + "/record-programmer -p COM9 -u '" + hex + "'\n");
  EXPECT_FALSE(test::Exists(tools + "/record-programmer.args"));
}

TEST_F(CliProgram, AProgramLargerThanTheBoardsChipIsNotProgrammed) {
  // 9 KB of code: more than the AT89S52's 8 KB, well within the P89V51RD2's 64.
  WriteProgram(CodeRecords(0, 9 * 1024));
  // 9 × 1,024 = 9,216 bytes from address 0 end at 23FF, while 8,192 bytes end at 1FFF. The refusal
  // therefore names 2000-23FF, the 1,024 bytes that are too many.
  struct Case {
    const char* chip;
    int status;
    std::string err;
  } const cases[] = {
      {"AT89S52", 1,
       "merrow-cli: the program does not fit the AT89S52: Code 2000-23FF lies beyond the chip's "
       "8,192 bytes (0000-1FFF)\n"},
      {"P89V51RD2", 0, kInFolder + tools + "/record-programmer -u '" + hex + "'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    WriteBoard({"[board]", std::string("Chip=") + c.chip, "[programmer]",
                "Command=record-programmer -u %f"});
    test::ProgramResult result = Program({"--dry-run"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_FALSE(test::Exists(tools + "/record-programmer.args"));
}

TEST_F(CliProgram, WhatStopsItBeforeTheProgrammerIsSaid) {
  const std::string command = "Command=record-programmer -p %p %f";
  // The cases run in order in one folder, and each starts from what the one before left: the last
  // still uses the board file written for the older program. Keep the removal of demo.hex at the
  // end, since any later case would have no program. The steps are functions so that each takes
  // effect just before its own launch and not while the table is built.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string err;
  } const cases[] = {
      {"no command", [] {},
       "no programmer command set (Build ▸ Board… in the window, or "
       "[programmer] Command in demo.board)"},
      {"no port",
       [&] {
         WriteBoard({"[programmer]", command});
       },
       "the programmer command uses %p, but no port is set ([programmer] Port in demo.board)"},
      {"no such programmer",
       [&] {
         WriteBoard({"[programmer]", "Command=no-such-programmer %f"});
       },
       "programmer not found on PATH: no-such-programmer (install it, or change [programmer] "
       "Command in demo.board)"},
      {"no stcgal",
       [&] {
         // The install hint goes by the file name stcgal even when a folder precedes it. A command
         // given with a folder is not searched for on PATH, and the message leaves PATH out.
         WriteBoard(
             {"[programmer]", "Command=no-such-dir/stcgal -P stc89 -p %p %f", "Port=/dev/ttyUSB0"});
       },
       "programmer not found: no-such-dir/stcgal (install it with pip install stcgal, or change "
       "[programmer] Command in demo.board)"},
      {"an older program",
       [&] {
         WriteBoard({"[programmer]", command, "Port=COM1"});
         // The program was written when the fixture was made, so a source time of now is later and
         // makes it out of date.
         std::filesystem::last_write_time(folder + "/demo.a80",
                                          std::filesystem::file_time_type::clock::now());
       },
       "demo.hex is older than demo.a80: build first (merrow-cli build 'my board/demo.p80')"},
      {"no program", [&] { std::filesystem::remove(hex); },
       "demo.hex not found: build first (merrow-cli build 'my board/demo.p80')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    test::ProgramResult result = Program();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "merrow-cli: " + c.err + "\n");
  }
  EXPECT_FALSE(test::Exists(tools + "/record-programmer.args"));
}

TEST_F(CliProgram, TheRealS51dudeTakesTheProgramInItsDryRun) {
  std::string s51dude = FindProgram("s51dude");
  if (s51dude.empty()) GTEST_SKIP() << "s51dude is not installed";
  // This --dry-run is part of the board's command and belongs to s51dude, so merrow-cli does start
  // the programmer. Only the start of one stream and the end of the other are compared, as the
  // text between is the tool's own.
  WriteBoard({"[board]", "Chip=AT89S52", "[programmer]", "Command=s51dude -p s52 -u %f --dry-run"});
  test::ProgramResult result = Program();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out.ends_with("100%\n")) << result.out;
  EXPECT_TRUE(result.err.starts_with(kInFolder + s51dude + " -p s52 -u '" + hex + "' --dry-run\n"))
      << result.err;
}

}  // namespace
}  // namespace merrow
