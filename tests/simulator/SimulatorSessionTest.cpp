/*
 * Drives SimulatorSession in two ways. Some tests assemble a program and run it under the real
 * s51, so both tools must be installed; the others play the simulator themselves and hand the
 * session made-up console text. A session gives out its command file and first commands, then
 * answers each piece of console text through TakeConsole with the next commands, until Finished is
 * true and Outcome tells how the run ended. Most of the expected step sizes follow from one rule:
 * steps are sized as if each instruction took 48 clock cycles, so that none runs past the time
 * limit unnoticed.
 */
#include <gtest/gtest.h>

#include <deque>

#include "common/Failure.h"
#include "simulator/ForegroundSimulation.h"
#include "simulator/SimulatorSession.h"
#include "support/HexRecords.h"
#include "support/RunProgram.h"
#include "support/SimulatedPrograms.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"

namespace merrow {
namespace {

using test::kEcho;
using test::kHello;
using test::TempDir;

/// Assembles `source` with the real assembler into NAME.hex in `dir`.
std::string Assembled(const TempDir& dir, const std::string& name, const std::string& source) {
  test::WriteFile(dir.File(name + ".a80"), source);
  // The assembler runs inside `dir`, so the bare file name is found there and the .hex file is
  // expected beside it.
  test::ProgramResult result = test::RunProgram(
      {"mcu8051ide", "--nocolor", "--quiet", "--assemble", name + ".a80"}, dir.Path());
  // This check does not stop the test; after a failed assembly the path is still returned, and the
  // run that follows fails too.
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  return dir.File(name + ".hex");
}

// What one run under s51 left behind: its result, all serial bytes joined, and the last argument
// of the command line.
struct Simulated {
  ForegroundSimulation result;
  std::string serial;
  std::string command;
};

// Takes the run by value and moves it into the session, so a caller can change its own copy and
// simulate again, as the echo test does.
Simulated Simulate(SimulatorRun run, std::optional<std::chrono::milliseconds> timeout = {}) {
  SimulatorSession session(std::move(run));
  Simulated simulated;
  simulated.result = SimulateInForeground(
      session, FindProgram("s51"),
      [&](const LaunchPlan& plan) { simulated.command = plan.argv.back(); },
      [&](std::string_view bytes) {
        // Serial output may come in several pieces; they are joined in the order they arrive.
        simulated.serial.append(bytes);
        return true;
      },
      timeout);
  return simulated;
}

TEST(SimulatorSession, RunsTheProgramToItsEnd) {
  TempDir dir;
  SimulatorRun run;
  run.program = Assembled(dir, "hello", kHello);
  Simulated simulated = Simulate(run);
  const SimulationOutcome& outcome = simulated.result.outcome;
  // The problem's text is printed on a mismatch, as it says why the simulator failed.
  ASSERT_EQ(outcome.kind, SimulationOutcome::kProgramEnded) << outcome.problem;
  EXPECT_EQ(simulated.serial, "Hi\r\n");
  EXPECT_EQ(outcome.pc, 0x1Fu);
  EXPECT_EQ(outcome.clocks, 26616u);
  // 26616 clock cycles at 11.0592 MHz are about 2.407 ms of the chip's time, not of the host's.
  EXPECT_NEAR(outcome.seconds, 26616 / 11.0592e6, 1e-9);
  EXPECT_EQ(outcome.ports, (std::array<std::uint8_t, 4>{0xFF, 0x5A, 0xFF, 0xFF}));
  EXPECT_EQ(simulated.result.ending_signal, 0);
}

TEST(SimulatorSession, AnswersSerialInputAndWaitsAtPollingLoops) {
  TempDir dir;
  SimulatorRun run;
  run.program = Assembled(dir, "echo", kEcho);
  run.serial_input = "HAL.";
  Simulated answered = Simulate(run);
  ASSERT_EQ(answered.result.outcome.kind, SimulationOutcome::kProgramEnded)
      << answered.result.outcome.problem;
  EXPECT_EQ(answered.serial, "IBM");
  // With input the serial option names both files; a run without input has only the out= part.
  EXPECT_EQ(answered.command, "in=serial-in,out=serial-out");

  // Without input it waits on JNB RI,$ until the limit, not only at once.
  run.serial_input.clear();
  // The time is the chip's: 0.05 s times 11,059,200 Hz gives the 552,960 clock cycles below. The
  // upper bound adds 48, the clock cycles of the longest 8051 instructions, MUL and DIV.
  run.limit = std::chrono::milliseconds(50);
  Simulated waited = Simulate(run);
  const SimulationOutcome& outcome = waited.result.outcome;
  ASSERT_EQ(outcome.kind, SimulationOutcome::kTimeLimit) << outcome.problem;
  EXPECT_EQ(outcome.pc, 0x0Bu);              // at JNB RI,$
  EXPECT_GE(outcome.clocks, 552'960u);       // 50 ms of 11.0592 MHz
  EXPECT_LT(outcome.clocks, 552'960u + 48);  // by less than one instruction
  EXPECT_EQ(waited.serial, "");
}

TEST(SimulatorSession, TheChipAndTheCrystalAreTheRunsOwn) {
  TempDir dir;
  SimulatorRun run;
  run.program = Assembled(dir, "echo", kEcho);
  run.chip_type = "8051";
  run.clock_hz = 12'000'000;
  run.limit = std::chrono::milliseconds(1);
  SimulatorSession session(run);
  LaunchRequest request = session.Request("s51", "/run/folder");
  EXPECT_EQ(request.file_arguments,
            (std::vector<std::string>{"-q", "-b", "-t", "8051", "-X", "12000000", "-C", "commands",
                                      "-S", "out=serial-out"}));
  EXPECT_EQ(request.directory, "/run/folder");
  // 1 ms at 12 MHz; the limit in clock cycles follows the run's crystal, not the usual 11.0592
  // MHz.
  EXPECT_EQ(session.LimitClocks(), 12'000u);
  Simulated simulated = Simulate(run);
  ASSERT_EQ(simulated.result.outcome.kind, SimulationOutcome::kTimeLimit)
      << simulated.result.outcome.problem;
  EXPECT_GE(simulated.result.outcome.clocks, 12'000u);
  EXPECT_NEAR(simulated.result.outcome.seconds, simulated.result.outcome.clocks / 12e6, 1e-9);
}

TEST(SimulatorSession, TheCommandFileLoadsTheProgramAndBreaksAtItsEnds) {
  TempDir dir;
  // Five data bytes from address 0: 80 FE is an SJMP to itself at 0x0000, and 02 00 02 an LJMP to
  // itself at 0x0002. These are the two breakpoints expected in the command file.
  test::WriteFile(dir.File("p.hex"), test::HexRecord("0500000080FE020002") + test::kHexEnd);
  SimulatorRun run;
  run.program = dir.File("p.hex");
  run.serial_input = "x";
  SimulatorSession session(run);
  EXPECT_EQ(session.CommandFile(),
            "expr uart0_check_often=1\n"
            "expr uart0_flowctrl=1\n"
            "load \"program.hex\"\n"
            "break 0x0000\n"
            "break 0x0002\n"
            // Half of 10 s of 11.0592 MHz, were each instruction 48 clock
            // cycles long: the other half waits behind it.
            "step 1152000\n"
            "get sfr 0x80 0x90 0xa0 0xb0 0x81\n"
            "state\n");
  std::vector<SimulatorFile> files = session.Files();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].name, "program.hex");
  // The program goes along byte for byte under a fixed name, so the load command does not depend
  // on the user's path.
  EXPECT_EQ(files[1].bytes, test::ReadFile(run.program));
  EXPECT_EQ(files[2].name, "serial-in");
  EXPECT_EQ(files[2].bytes, "x");
}

/// A step's report as s51 gives it, in part: the ports, then the state.
std::string StepReport(const char* pc, const char* instructions, const char* clocks,
                       const char* reason = "stepped 1 ticks") {
  return std::string("Stop at ") + pc + ": (109) " + reason + "\n" +
         "0x80 P0:        0b11111111 0xff '.' 255 ( -1)\n" +
         "0x90 P1:        0b11111111 0xff '.' 255 ( -1)\n" +
         "0xa0 P2:        0b11111111 0xff '.' 255 ( -1)\n" +
         "0xb0 P3:        0b11111111 0xff '.' 255 ( -1)\n" + "CPU state= OK PC= " + pc +
         " frequency= 11059200 HZ\n" + "Inst= " + instructions + " Fetch= 1 Read= 0 Write= 0\n" +
         "Total time since last reset= 0.0001 sec (" + clocks + " clks)\n" +
         "Simulation: stopped\n";
}

// What the session is expected to send for one further step: the step, then the queries whose
// answers make up its report.
std::string Step(const char* instructions) {
  return std::string("step ") + instructions + "\nget sfr 0x80 0x90 0xa0 0xb0 0x81\nstate\n";
}

/// The instructions of each step that `commands` asks for.
std::vector<std::uint64_t> StepsIn(const std::string& commands) {
  // Skips the five characters of "step " and lets stoull read up to the line's end. Text without a
  // step gives an empty list.
  std::vector<std::uint64_t> steps;
  for (size_t at = commands.find("step "); at != std::string::npos;
       at = commands.find("step ", at + 1))
    steps.push_back(std::stoull(commands.substr(at + 5)));
  return steps;
}

TEST(SimulatorSession, NoStepPassesTheLimitAndTwoWaitTillTheLast) {
  TempDir dir;
  test::WriteFile(dir.File("p.hex"), test::HexRecord("0200000080FE") + test::kHexEnd);
  SimulatorRun run;
  run.program = dir.File("p.hex");
  run.limit = std::chrono::milliseconds(10);  // 110,592 clock cycles
  const std::uint64_t limit = 110'592;
  // Programs of 12, 24 and 48 clock cycles an instruction, and one that
  // grows slower as it goes: each step asked for would stay within the
  // limit at 48 cycles an instruction, whatever ran before; only the last,
  // a single instruction, may end past it, by less than one.
  for (std::uint64_t cycles : {12u, 24u, 48u, 0u}) {
    SCOPED_TRACE(cycles);
    SimulatorSession session(run);
    // `waiting` plays the simulator's queue of commands. 110,592 / 48 = 2304 instructions surely
    // fit the limit, and they are split into two steps of 1152, one in the command file and one in
    // the first commands. While s51 works on one, the other is already there.
    std::deque<std::uint64_t> waiting = {StepsIn(session.CommandFile()).at(0)};
    for (std::uint64_t step : StepsIn(session.FirstCommands())) waiting.push_back(step);
    EXPECT_EQ(waiting, (std::deque<std::uint64_t>{1152, 1152}));
    std::uint64_t clocks = 0, instructions = 0;
    int reports = 0;
    // The count of reports ends the loop should the session never finish.
    while (!session.Finished() && ++reports < 1000) {
      std::uint64_t promised = 0;
      // The worst case: every waiting instruction takes 48 clock cycles. That sum has to fit into
      // what is left of the limit, except when a single instruction is all that waits.
      for (std::uint64_t step : waiting) promised += step * 48;
      EXPECT_TRUE(promised <= limit - clocks || waiting == std::deque<std::uint64_t>{1})
          << "at " << clocks;
      // Must stop the test here, since front() of an empty deque is undefined.
      ASSERT_FALSE(waiting.empty()) << "nothing asked for at " << clocks;
      std::uint64_t step = waiting.front();
      waiting.pop_front();
      // The case of 0 runs at 12 clock cycles an instruction up to half the limit and at 48 after
      // it, so a session that reckoned with the speed seen so far would overshoot.
      for (std::uint64_t i = 0; i < step; ++i)
        clocks += cycles ? cycles : (clocks < limit / 2 ? 12 : 48);
      instructions += step;
      // The report carries totals since the reset, not the figures of this step.
      std::string report = StepReport("0x000002", std::to_string(instructions).c_str(),
                                      std::to_string(clocks).c_str());
      for (std::uint64_t next : StepsIn(session.TakeConsole(report))) waiting.push_back(next);
    }
    EXPECT_TRUE(session.Finished());
    EXPECT_TRUE(waiting.empty());
    EXPECT_GE(clocks, limit);
    EXPECT_LT(clocks, limit + 48);
    EXPECT_EQ(session.Outcome(143, "").kind, SimulationOutcome::kTimeLimit);
  }
}

TEST(SimulatorSession, StopsWhereNothingMoves) {
  TempDir dir;
  test::WriteFile(dir.File("p.hex"), test::HexRecord("0200000080FE") + test::kHexEnd);
  SimulatorRun run;
  run.program = dir.File("p.hex");
  run.limit = std::chrono::milliseconds(10);
  SimulatorSession session(run);
  session.FirstCommands();
  std::string first = StepReport("0x000002", "1152", "27648");
  // Whole reports only, in any pieces. Steps this short keep s51 awake.
  std::string awake;
  // The queue is filled to its full depth at once, and later only topped up.
  for (int i = 0; i < kAwakeDepth; ++i) awake += AwakeCommands();
  // The first 100 characters are no whole report, so no step is asked for yet.
  EXPECT_EQ(session.TakeConsole(first.substr(0, 100)), awake);
  // 110,592 - 27,648 leaves 82,944 clock cycles, or 1728 instructions at 48 each; 1152 of them are
  // already waiting, so 576 remain to ask for.
  EXPECT_EQ(session.TakeConsole(first.substr(100)), Step("576"));
  EXPECT_FALSE(session.Finished());
  // The same totals as before: the step moved nothing, so asking for more would go on without end.
  // The session finishes and sends no further command.
  EXPECT_EQ(session.TakeConsole(StepReport("0x000002", "1152", "27648", "stepped 0 ticks")), "");
  EXPECT_TRUE(session.Finished());
  SimulationOutcome outcome = session.Outcome(143, "");
  EXPECT_EQ(outcome.kind, SimulationOutcome::kFailed);
  EXPECT_EQ(outcome.problem, "the simulator stopped at 0002: stepped 0 ticks");
}

TEST(SimulatorSession, AReportPastTheLimitEndsTheRun) {
  TempDir dir;
  test::WriteFile(dir.File("p.hex"), test::HexRecord("0200000080FE") + test::kHexEnd);
  SimulatorRun run;
  run.program = dir.File("p.hex");
  run.limit = std::chrono::milliseconds(10);
  SimulatorSession session(run);
  // Both reports come in one piece and are read in turn: 55,296 is half the limit, and 110,600 is
  // 8 clock cycles past 110,592.
  session.TakeConsole(StepReport("0x000002", "2304", "55296") +
                      StepReport("0x000002", "4608", "110600"));
  EXPECT_TRUE(session.Finished());
  SimulationOutcome outcome = session.Outcome(143, "");
  EXPECT_EQ(outcome.kind, SimulationOutcome::kTimeLimit);
  // The outcome has the clock of the last report, not the limit itself.
  EXPECT_EQ(outcome.clocks, 110600u);
  EXPECT_EQ(outcome.ports, (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

/// Steps that want s51 awake while `awake` says so.
class AwakeSteps : public UnwatchedSteps {
 public:
  explicit AwakeSteps(const bool& awake) : awake_(awake) {}
  bool KeepsAwake() const override { return awake_; }

 private:
  // A reference, so that a test can change the answer after the session has taken over the object.
  // The flag must outlive the session.
  const bool& awake_;
};

TEST(SimulatorSession, KeepsAwakeCommandsWaitingWhileThePolicyAsks) {
  TempDir dir;
  test::WriteFile(dir.File("p.hex"), test::HexRecord("0200000080FE") + test::kHexEnd);
  SimulatorRun run;
  run.program = dir.File("p.hex");
  bool awake = true;
  // `awake` is declared before the session and so destroyed after it, as AwakeSteps refers to it.
  SimulatorSession session(run, std::make_unique<AwakeSteps>(awake));
  session.FirstCommands();
  const std::string awake_commands = AwakeCommands();
  const std::string marker(kAwakeMarker);
  std::string all;
  for (int i = 0; i < kAwakeDepth; ++i) all += awake_commands;
  // They are kept waiting; their echoes, or half a marker, ask for none;
  // each marker, whole, for one more, even where it cuts an echo.
  EXPECT_EQ(session.TakeConsole("step 1152\n"), all);
  EXPECT_EQ(session.TakeConsole(awake_commands), "");
  // Half a marker is remembered across calls; the next piece completes it.
  EXPECT_EQ(session.TakeConsole("sta" + marker.substr(0, 4)), "");
  // Two markers are whole now, the one begun in the piece before and the one at the end, so two
  // more commands are due.
  EXPECT_EQ(session.TakeConsole(marker.substr(4) + "te\n" + marker),
            awake_commands + awake_commands);
  // With a step's report in the same piece: the report's commands first.
  std::string next = session.TakeConsole(marker + StepReport("0x000002", "1152", "27648"));
  // With the default limit of 10 s, 110,592,000 - 27,648 clock cycles leave room for 2,303,424
  // instructions at 48 each. Less the 1,152,000 still waiting, that gives 1,151,424.
  EXPECT_EQ(next, Step("1151424") + awake_commands) << next;
  awake = false;
  // The policy is asked again at each marker, so the supply stops as soon as it says no.
  EXPECT_EQ(session.TakeConsole(marker), "");
}

TEST(SimulatorSession, AProgramThatIsNoIntelHexFileIsRefused) {
  TempDir dir;
  // The last byte of a record is its checksum, so FE is taken as that and only 80 is left as data,
  // where the count promises two.
  test::WriteFile(dir.File("p.hex"), ":0200000080FE\r\n");
  SimulatorRun run;
  run.program = dir.File("p.hex");
  try {
    // The constructor itself reads the program and throws, so a bad file is refused before any
    // simulator is started.
    SimulatorSession session(run);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(),
              run.program + ", line 1: the record holds 1 data bytes, its byte count says 2");
  }
}

}  // namespace
}  // namespace merrow
