// merrow-cli simulate through the real s51 and the real assembler, on
// programs of the test's own in a folder with a blank in its name.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "board/Chip.h"
#include "cli/Commands.h"
#include "support/RunProgram.h"
#include "support/SimulatedPrograms.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::kEcho;
using test::kFlood;
using test::kHello;
using test::ReadFile;
using test::WriteFile;

// Every run gets its temporary files from a folder inside dir, so anything a run leaves behind can
// be seen by looking there. The paths are built from dir, which must stay the first member.
struct CliSimulate : ::testing::Test {
  test::TempDir dir;
  std::string folder = dir.File("my board");
  std::string temporary = dir.File("tmp");

  CliSimulate() {
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(temporary);
  }
  /// The project `name` with its program assembled from `source`.
  std::string Built(const std::string& name, const std::string& source) const {
    // Both sources are written before the assembler runs, so the program it makes is not older
    // than they are, as the simulate command demands.
    WriteFile(folder + "/" + name + ".p80", "program " + name + ";\r\nbegin\r\nend.\r\n");
    WriteFile(folder + "/" + name + ".a80", source);
    test::ProgramResult assembled = test::RunProgram(
        {"mcu8051ide", "--nocolor", "--quiet", "--assemble", name + ".a80"}, folder);
    // A function that returns a value cannot use ASSERT_EQ, which returns nothing. A failed
    // assembly is therefore recorded and the test goes on, so look at this failure first when
    // several appear.
    EXPECT_EQ(assembled.status, 0) << assembled.out;
    // The path is relative to the folder that Simulate and Shell start in. It contains a blank, so
    // a test must quote it before putting it into a script.
    return "my board/" + name + ".p80";
  }
  std::vector<std::string> Environment() const {
    // With a configuration folder of its own, a run does not pick up the settings of whoever runs
    // the tests.
    return {"XDG_CONFIG_HOME=" + dir.File("config"), "TMPDIR=" + temporary};
  }
  test::ProgramResult Simulate(std::vector<std::string> words) const {
    return test::RunCli(words, dir.Path(), Environment());
  }
  /// Runs `script` in bash, with merrow-cli as $M, in the test's folder.
  test::ProgramResult Shell(const std::string& script) const {
    // The macro is a string literal, joined to its neighbours when compiled. bash is named because
    // one script reads PIPESTATUS, which a plain sh need not have.
    return test::RunProgram({"bash", "-c", "M=" MERROW_CLI_PATH "\n" + script}, dir.Path(),
                            Environment());
  }
  bool NothingLeft() const { return std::filesystem::is_empty(temporary); }
};

/// The lines of `text` after the command shown first.
std::string AfterCommand(const std::string& text) {
  // The command line holds paths that differ from one machine to the next, so only its start is
  // checked. Without a line end, find gives npos, adding 1 wraps to 0, and the whole text comes
  // back to be shown in the failed comparison.
  EXPECT_TRUE(text.starts_with("cd ")) << text;
  return text.substr(text.find('\n') + 1);
}

TEST_F(CliSimulate, TheSerialOutputGoesToStandardOutputThenHowItEnded) {
  std::string project = Built("hello", kHello);
  test::ProgramResult result = Simulate({"simulate", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Hi\r\n");
  // 26,616 clock cycles at the default 11,059,200 Hz take 0.0024 s. An 8051 starts with its stack
  // pointer at 07 and its ports at FF, so the stack was never used beyond its start and P1=5A is
  // the program's doing.
  EXPECT_EQ(AfterCommand(result.err),
            "merrow-cli: the stack reached 0x07 (internal RAM ends at 0xFF)\n"
            "merrow-cli: the program ended at 001F (a jump to itself) after 0.0024 s, 26,616 "
            "clock cycles\n"
            "merrow-cli: ports P0=FF P1=5A P2=FF P3=FF\n");
  EXPECT_TRUE(NothingLeft());
}

TEST_F(CliSimulate, ASingleClockChipIsSaidOnceToRunFaster) {
  std::string project = Built("hello", kHello);
  // The chip is given in lower case and reported in the board's own spelling. Time and cycle count
  // are the same as without a chip, because the note is the only allowance made for the faster
  // core.
  test::ProgramResult result = Simulate({"--chip", "stc15w408as", "simulate", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Hi\r\n");
  EXPECT_EQ(AfterCommand(result.err),
            "merrow-cli: times are for a 12-clock core; on the STC15W408AS the program runs up "
            "to 12× faster\n"
            "merrow-cli: the stack reached 0x07 (internal RAM ends at 0xFF)\n"
            "merrow-cli: the program ended at 001F (a jump to itself) after 0.0024 s, 26,616 "
            "clock cycles\n"
            "merrow-cli: ports P0=FF P1=5A P2=FF P3=FF\n");
}

TEST_F(CliSimulate, AProgramTheMapCallsBrokenRunsAfterSayingSo) {
  std::string project = Built("hello", kHello);
  // 16 bytes end at 000F, so the code from 0010 on lies outside. The program command refuses such
  // a program; here the error is only shown, ahead of the command, and the run still counts as a
  // success.
  test::ProgramResult result = Simulate({"--code-size", "16", "simulate", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Hi\r\n");
  EXPECT_TRUE(
      result.err.starts_with("merrow-cli: Error - Code 0010-0025 lies beyond the chip's 16 "
                             "bytes (0000-000F)\ncd "))
      << result.err;
}

TEST_F(CliSimulate, SerialInputIsAnsweredAndExpectComparesTheOutput) {
  std::string project = Built("echo", kEcho);
  // The program answers each letter with the one after it, so HAL becomes IBM, and the full stop
  // adds no output. Positions count from 1: IBX differs at byte 3. The serial output is passed on
  // whole whether or not it matches.
  const struct {
    const char* expected;
    int status;
    const char* problem;
  } cases[] = {
      {"IBM", 0, ""},
      {"IBX", 1,
       "merrow-cli: the serial output differs from expected at byte 3; expected \"IBX\", got "
       "\"IBM\"\n"},
      {"IBMX", 1,
       "merrow-cli: the serial output is shorter than expected: it ends after 3 of its 4 "
       "bytes; expected \"IBMX\", got \"IBM\"\n"},
      {"IB", 1,
       "merrow-cli: the serial output is longer than expected: it goes on after its 2 "
       "bytes; expected \"IB\", got \"IBM\"\n"},
  };
  for (const auto& c : cases) {
    WriteFile(dir.File("expected"), c.expected);
    test::ProgramResult result =
        Simulate({"--input", "HAL.", "--expect", "expected", "simulate", project});
    EXPECT_EQ(result.status, c.status) << c.expected;
    EXPECT_EQ(result.out, "IBM");
    // For a match the problem is empty, so the ports line must be the very last thing said.
    EXPECT_TRUE(result.err.ends_with("merrow-cli: ports P0=FF P1=FF P2=FF P3=FF\n" +
                                     std::string(c.problem)))
        << result.err;
  }
  WriteFile(dir.File("input"), "HAL.");
  test::ProgramResult from_file = Simulate({"--input-file", "input", "simulate", project});
  EXPECT_EQ(from_file.out, "IBM");
  EXPECT_EQ(from_file.status, 0);
}

TEST_F(CliSimulate, APollingLoopIsAWaitThatTheTimeLimitEnds) {
  std::string project = Built("echo", kEcho);
  // With no input the program polls for a byte that never comes. That loop must not be taken for a
  // jump to itself, which would end the run early, and reaching the limit is a normal end with
  // status 0.
  test::ProgramResult result = Simulate({"--for", "20ms", "--chip", "8051", "simulate", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(" -t 8051 -X 11059200 "), std::string::npos) << result.err;
  // The 8051's 128 bytes of internal RAM.
  EXPECT_EQ(AfterCommand(result.err),
            "merrow-cli: the stack reached 0x07 (internal RAM ends at 0x7F)\n"
            "merrow-cli: stopped at the time limit of 0.02 s, at 000B\n"
            "merrow-cli: ports P0=FF P1=FF P2=FF P3=FF\n");
}

TEST_F(CliSimulate, OnlyAFreshProgramIsSimulated) {
  std::string project = Built("hello", kHello);
  std::filesystem::remove(folder + "/hello.hex");
  test::ProgramResult missing = Simulate({"simulate", project});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(
      missing.err,
      "merrow-cli: hello.hex not found: build first (merrow-cli build 'my board/hello.p80')\n");
  // Building again brings back the hex file removed above; otherwise the second run would report
  // it missing and never compare the times.
  Built("hello", kHello);
  // Five seconds ahead puts the source clearly after the program even where file times are coarse.
  std::filesystem::last_write_time(
      folder + "/hello.a80",
      std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  test::ProgramResult stale = Simulate({"simulate", project});
  EXPECT_EQ(stale.status, 1);
  EXPECT_EQ(stale.err,
            "merrow-cli: hello.hex is older than hello.a80: build first (merrow-cli build 'my "
            "board/hello.p80')\n");
  EXPECT_EQ(stale.out, "");
}

TEST_F(CliSimulate, WithoutTheSimulatorItSaysWhereToGetIt) {
  std::string project = Built("hello", kHello);
  // The folder on PATH does not exist, so no installed s51 can be found. The project is built
  // beforehand, since the assembler itself has to be found.
  test::ProgramResult result =
      test::RunCli({"simulate", project}, dir.Path(),
                   {"XDG_CONFIG_HOME=" + dir.File("config"), "PATH=" + dir.File("nothing")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "merrow-cli: simulator not found: s51 (install the sdcc-ucsim package, or give "
            "--simulator PATH)\n");
  test::ProgramResult given = Simulate({"--simulator", "./s51", "simulate", project});
  EXPECT_EQ(given.err,
            "merrow-cli: simulator not found: ./s51 (install the sdcc-ucsim package, or give "
            "--simulator PATH)\n");
}

// The command line is parsed within the test, without starting merrow-cli, so demo.p80 need not
// exist. A time needs its unit, which is why a bare 10 is refused, while a frequency may be a
// plain number.
TEST_F(CliSimulate, AWrongTimeFrequencyOrChipIsWrongUsage) {
  const struct {
    std::vector<std::string> words;
    std::string problem;
  } cases[] = {
      {{"--for", "10"},
       "option '--for' takes a time such as 500ms, 2s, 1.5s or 100us, up to 1000000s, not '10'"},
      {{"--clock", "2000MHz"},
       "option '--clock' takes a frequency such as 11.0592MHz, 12MHz or 24000000, up to 1000MHz, "
       "not '2000MHz'"},
      {{"--chip", "8053"},
       "option '--chip' takes a chip the board knows (" + KnownChipNames() + "), not '8053'"},
      {{"--input", "x", "--input-file", "y"}, "option '--input' does not go with '--input-file'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"simulate", "demo.p80"});
    cli::ParsedCommandLine parsed = cli::ParseCommandLine(words);
    EXPECT_EQ(parsed.kind, cli::ParsedCommandLine::kWrongUsage) << c.problem;
    EXPECT_EQ(parsed.problem, c.problem);
  }
  cli::ParsedCommandLine parsed = cli::ParseCommandLine(
      {"--for=1.5s", "--clock", "12MHz", "--chip", "at89s52", "simulate", "demo.p80"});
  ASSERT_EQ(parsed.kind, cli::ParsedCommandLine::kRun);
  // The time becomes a duration, 1.5 s giving 1,500 ms, but clock and chip are kept as they were
  // typed: at89s52 is not put into capitals here.
  EXPECT_EQ(parsed.args.simulate_for, std::chrono::milliseconds(1500));
  EXPECT_EQ(parsed.args.board.at(BoardItem::kClock), "12MHz");
  EXPECT_EQ(parsed.args.board.at(BoardItem::kChip), "at89s52");
}

TEST_F(CliSimulate, AFloodOfOutputIsPassedOnWhole) {
  std::string project = Built("flood", kFlood);
  // 250 ms at 1 GHz: a byte every 352 clock cycles, about a megabyte.
  test::ProgramResult result =
      Simulate({"--for", "250ms", "--clock", "1000MHz", "simulate", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_GT(result.out.size(), 700'000u);
  // Any other character, such as text of the simulator's own mixed into the serial output, would
  // be found here.
  EXPECT_EQ(result.out.find_first_not_of('A'), std::string::npos);
  EXPECT_NE(result.err.find("stopped at the time limit of 0.25 s"), std::string::npos);
}

TEST_F(CliSimulate, AFloodStoppedAtTheLimitSendsTheSameBytesEveryTime) {
  std::string project = Built("flood", kFlood);
  // 20 ms at 1 GHz: 20,000,000 clock cycles, some 80,000 bytes.
  std::string first;
  for (int run = 0; run < 5; ++run) {
    test::ProgramResult result =
        Simulate({"--for", "20ms", "--clock", "1000MHz", "simulate", project});
    EXPECT_EQ(result.status, 0) << result.err;
    if (run == 0) first = result.out;
    // The sizes are compared first so that a difference in length shows as two short numbers
    // beside the long texts.
    EXPECT_EQ(result.out.size(), first.size()) << "run " << run;
    EXPECT_EQ(result.out, first) << "run " << run;
  }
  // Without a lower bound, five empty outputs would also count as equal.
  EXPECT_GT(first.size(), 50'000u);
  // Twice the time, twice the bytes, within one: nothing runs past the limit.
  test::ProgramResult twice =
      Simulate({"--for", "40ms", "--clock", "1000MHz", "simulate", project});
  // A byte still being sent at the limit is not counted, which allows a difference of one: if 20
  // ms had room for 10.6 bytes, it would give 10, and 40 ms would give 21.
  EXPECT_NEAR(static_cast<double>(twice.out.size()), 2.0 * static_cast<double>(first.size()), 1.0);
}

TEST_F(CliSimulate, AKilledRunTakesTheSimulatorAlongAndTheNextRunSweepsItsFolder) {
  std::string project = "'" + Built("flood", kFlood) + "'";
  // Waiting for output makes sure the simulator is running before it is looked up as merrow-cli's
  // child. Its number must be taken before the kill, since an orphan gets a new parent and could
  // no longer be found that way. KILL cannot be caught, so merrow-cli has no chance to stop the
  // simulator itself.
  test::ProgramResult killed =
      Shell("$M --for 100s simulate " + project +
            " > out 2> err & pid=$!\n"
            "until [ -s out ]; do sleep 0.05; done\n"
            "s51=$(ps -o pid= --ppid $pid); kill -KILL $pid; wait $pid; sleep 1\n"
            // Gone, or a zombie nobody has reaped yet: not running.
            "case $(ps -o stat= -p $s51) in '' | Z*) echo gone ;; *) echo running ;; esac");
  EXPECT_EQ(killed.out, "gone\n") << killed.err;
  EXPECT_FALSE(NothingLeft());  // nobody was left to remove its folder
  test::ProgramResult next = Simulate({"--for", "1ms", "simulate", "my board/flood.p80"});
  EXPECT_EQ(next.status, 0) << next.err;
  // The folder is empty only if this run removed both its own files and those of the killed one.
  EXPECT_TRUE(NothingLeft());
}

TEST_F(CliSimulate, ASignalOrAClosedOutputEndsTheRunAndLeavesNothingBehind) {
  std::string project = "'" + Built("flood", kFlood) + "'";
  // A signal to merrow-cli, and one to the simulator from outside: each
  // named, the first passed on as the exit status.
  const struct {
    const char* kill;
    const char* status;
    const char* ended_by;
  } signals[] = {
      {"kill -TERM $pid", "143", "signal 15 (Terminated)"},
      {"kill -KILL $(ps -o pid= --ppid $pid)", "1", "signal 9 (Killed)"},
  };
  for (const auto& signal : signals) {
    // The last case's output goes first: waiting for the output, the
    // shell must not find it.
    test::ProgramResult ended = Shell("rm -f out; $M --for 100s simulate " + project +
                                      " > out 2> err & pid=$!\n"
                                      "until [ -s out ]; do sleep 0.05; done\n" +
                                      signal.kill + "; wait $pid; echo $?");
    EXPECT_EQ(ended.out, std::string(signal.status) + "\n") << signal.kill;
    EXPECT_TRUE(ReadFile(dir.File("err"))
                    .ends_with("\nmerrow-cli: the simulator was ended by " +
                               std::string(signal.ended_by) + "\n"))
        << ReadFile(dir.File("err"));
    EXPECT_TRUE(NothingLeft());
  }
  // head leaves after five bytes, so a later write meets a closed pipe. PIPESTATUS[0] is
  // merrow-cli's own status; $? would give that of head.
  test::ProgramResult closed = Shell("$M --for 100s simulate " + project +
                                     " 2> err | head -c 5; echo \" ${PIPESTATUS[0]}\"");
  EXPECT_EQ(closed.out, "AAAAA 1\n");
  EXPECT_NE(ReadFile(dir.File("err")).find("merrow-cli: cannot write to standard output: "),
            std::string::npos);
  EXPECT_TRUE(NothingLeft());
  // The two limits measure different things: --for counts simulated time, --timeout real time. The
  // 100 simulated seconds are far from over after half a real one, and being cut off this way is a
  // failure, unlike reaching the --for limit.
  test::ProgramResult hung =
      Simulate({"--for", "100s", "--timeout", "0.5", "simulate", "my board/flood.p80"});
  EXPECT_EQ(hung.status, 1);
  EXPECT_TRUE(hung.err.ends_with("ran longer than the timeout of 0.5 seconds and was ended\n"))
      << hung.err;
  EXPECT_TRUE(NothingLeft());
}

}  // namespace
}  // namespace merrow
