// A simulator run that a person watches: the serial port on a terminal,
// short steps that report the ports, the next step always waiting, pins
// pulled from outside, and a stop before the run's end.

#include <gtest/gtest.h>

#include <string>

#include "simulator/SimulationText.h"
#include "simulator/SimulatorSession.h"
#include "support/HexRecords.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

constexpr const char* kPorts = "get sfr 0x80 0x90 0xa0 0xb0 0x81\n";

/// What s51 prints for a step's report: the ports, then its state.
std::string Report(const char* pc, const char* instructions, const char* clocks, const char* p3) {
  return std::string("0x80 P0:                  0b11111111 0xff '.' 255 ( -1)\n") +
         "0x90 P1:                  0b11111111 0xff '.' 255 ( -1)\n" +
         "0xa0 P2:                  0b11111111 0xff '.' 255 ( -1)\n" +
         "0xb0 P3:                  0b11111110 " + p3 + " '.' 254 ( -2)\n" +
         "CPU state= OK PC= " + pc + " frequency= 11059200 HZ\n" + "Inst= " + instructions +
         " Fetch= 1 Read= 0 Write= 0\n" + "Total time since last reset= 0.1 sec (" + clocks +
         " clks)\n" + "Simulation: stopped\n";
}

class WatchedSession : public testing::Test {
 protected:
  WatchedSession() {
    // SJMP $ at 0000: the program ends there, not at 0010 or 0012.
    test::WriteFile(dir_.File("p.hex"), test::HexRecord("0200000080FE") + test::kHexEnd);
    run_.program = dir_.File("p.hex");
  }
  test::TempDir dir_;
  SimulatorRun run_;
};

TEST_F(WatchedSession, StepsAheadReportsThePortsAndTakesThePinsPulled) {
  run_.limit = std::chrono::seconds(1);  // 11,059,200 clock cycles
  SimulatorSession session(run_, std::make_unique<WatchedSteps>("/dev/pts/7"));
  EXPECT_EQ(session.Request("s51", "/run").file_arguments,
            (std::vector<std::string>{"-q", "-b", "-t", "8052", "-X", "11059200", "-C", "commands",
                                      "-s", "/dev/pts/7"}));
  // No step in the command file: the first one would go unwatched. What
  // is typed waits until the program has taken the byte before.
  EXPECT_EQ(session.CommandFile(),
            "expr uart0_check_often=1\nexpr uart0_flowctrl=1\nload \"program.hex\"\n"
            "break 0x0000\n");
  std::string step = "step 20000\n" + std::string(kPorts) + "state\n";
  EXPECT_EQ(session.FirstCommands(), step + step);
  EXPECT_FALSE(session.LastStep());

  session.PullPins(3, 0xFE);
  // Two reports in one piece: a step for each, so that one always waits.
  EXPECT_EQ(session.TakeConsole("Stop at 0x000000: (109) stepped 1200000 ticks\n" +
                                Report("0x000010", "50000", "1200000", "0xfe") +
                                "Stop at 0x000000: (109) stepped 1200000 ticks\n" +
                                Report("0x000012", "100000", "2400000", "0xfe")),
            "expr pins3=0xFE\n" + step + step);
  ASSERT_TRUE(session.LastStep());
  EXPECT_EQ(session.LastStep()->pc, 0x0012u);
  EXPECT_EQ(session.LastStep()->clocks, 2'400'000u);
  EXPECT_EQ(session.LastStep()->ports[3], 0xFE);

  // Near the limit a step asks for no more than is left after the one
  // waiting, at 25 clock cycles an instruction so far.
  EXPECT_EQ(session.TakeConsole(Report("0x000010", "412000", "10300000", "0xfe")),
            "step 10368\n" + std::string(kPorts) + "state\n");

  EXPECT_EQ(session.Stop(),
            "dump sfr 0x80 0x80\ndump sfr 0x90 0x90\ndump sfr 0xa0 0xa0\ndump sfr 0xb0 0xb0\n"
            "kill\n");
  EXPECT_EQ(session.Stop(), "");
  // The steps that waited report after the stop; the ports' dump comes last.
  // Either tells where the ports stand once its last port's line is whole.
  std::string waited = Report("0x000012", "450000", "10800000", "0xfe");
  size_t p3_end = waited.find('\n', waited.find("0xb0 P3:"));
  session.TakeConsole(waited.substr(0, p3_end - 20));
  EXPECT_FALSE(session.Answered());
  session.TakeConsole(waited.substr(p3_end - 20));
  EXPECT_TRUE(session.Answered());
  session.TakeConsole(
      "0xb0 P3: 0b11111110 0xfe '.' 254 ( -2)\n"
      "0x80 P0: 0xff\n0x90 P1: 0x5a\n0xa0 P2: 0xff\n");
  SimulationOutcome outcome = session.Outcome(0, "");
  ASSERT_EQ(outcome.kind, SimulationOutcome::kStopped) << outcome.problem;
  EXPECT_EQ(outcome.clocks, 10'300'000u);
  EXPECT_EQ(OutcomeLines(outcome, run_),
            (std::vector<std::string>{"stopped at 0010 after 0.100 s, 10,300,000 clock cycles",
                                      "ports P0=FF P1=5A P2=FF P3=FE"}));
}

TEST_F(WatchedSession, LooksAtACostlyInputAtEveryCycleOnlyWhileSentBytesAreDue) {
  run_.limit = std::chrono::seconds(1);
  SimulatorSession session(
      run_, std::make_unique<WatchedSteps>(WatchedSerial{{"-S", "in=-,out=serial-out"}, false}));
  EXPECT_EQ(session.Request("s51", "/run").file_arguments.back(), "in=-,out=serial-out");
  std::string step = "step 20000\n" + std::string(kPorts) + "state\n";
  EXPECT_EQ(session.FirstCommands(), "expr uart0_check_often=0\n" + step + step);
  // Six bytes: 30 ms of the crystal's time from the step after those
  // waiting, in shorter steps, at 24 clock cycles an instruction.
  session.InputSent(6);
  std::string short_step = "step 2000\n" + std::string(kPorts) + "state\n";
  EXPECT_EQ(session.TakeConsole(Report("0x000010", "50000", "1200000", "0xfe")),
            "expr uart0_check_often=1\n" + short_step);
  EXPECT_EQ(session.TakeConsole(Report("0x000010", "62500", "1500000", "0xfe")), short_step);
  EXPECT_EQ(session.TakeConsole(Report("0x000010", "100000", "2400000", "0xfe")),
            "expr uart0_check_often=0\n" + step);
  EXPECT_EQ(session.TakeConsole(Report("0x000010", "150000", "3600000", "0xfe")), step);
}

TEST(SimulationText, SaysHowARunEndedAndWhereThePortsStood) {
  SimulatorRun run;
  run.limit = std::chrono::milliseconds(2500);
  SimulationOutcome outcome;
  outcome.pc = 0x27;
  outcome.clocks = 214'896;
  outcome.seconds = 0.0194;
  outcome.ports = {0xFF, 0x5A, 0x00, 0xFF};
  struct Case {
    SimulationOutcome::Kind kind;
    std::string ended;
  } cases[] = {
      {SimulationOutcome::kProgramEnded,
       "the program ended at 0027 (a jump to itself) after 0.019 s, 214,896 clock cycles"},
      {SimulationOutcome::kTimeLimit, "stopped at the time limit of 2.5 s, at 0027"},
      {SimulationOutcome::kStopped, "stopped at 0027 after 0.019 s, 214,896 clock cycles"},
  };
  for (const Case& c : cases) {
    outcome.kind = c.kind;
    EXPECT_EQ(OutcomeLines(outcome, run),
              (std::vector<std::string>{c.ended, "ports P0=FF P1=5A P2=00 P3=FF"}));
  }
  outcome.kind = SimulationOutcome::kFailed;
  outcome.problem = "the simulator failed: no such file";
  EXPECT_EQ(OutcomeLines(outcome, run), std::vector<std::string>{outcome.problem});
}

}  // namespace
}  // namespace merrow
