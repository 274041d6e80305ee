/*
 * Checks how ReadSimulatorReport picks facts out of the console text of s51: where and why it
 * stopped, the time passed, port latches, registers and dumped memory. The text goes in as one
 * string and comes back as a SimulatorReport, whose fields stay empty where the text has no
 * matching line. If a fact occurs more than once, the last one counts. The sample texts also hold
 * echoed commands, disassembly and statistics, which must not be mistaken for such facts.
 */
#include <gtest/gtest.h>

#include "simulator/SimulatorReport.h"

namespace merrow {
namespace {

// What s51 (uCsim 0.6.4) printed in runs of small programs, in part.
constexpr const char* kStepToBreakpoint =
    "Stop at 0x00001f: (104) Breakpoint\n"
    "     R0 R1 R2 R3 R4 R5 R6 R7\n"
    "     08 70 d4 b2 8a 29 54 48\n"
    "@R0 9a .  ACC= 0x00   0 .  B= 0x00\n"
    "0x001f F? 80 fe    SJMP   0x001f                                     \n"
    "F 0x00001f\n"
    "Simulated 24264 ticks (2.194e-03 sec)\n"
    "Host usage: 0.000376 sec, rate=5.835350\n"
    "CPU state= OK PC= 0x00001f frequency= 11059200 HZ\n"
    "Operation since last reset= (4432 vclks)\n"
    "Inst= 1117 Fetch= 3302 Read= 1107 Write= 23\n"
    "Total time since last reset= 0.002406684027778 sec (26616 clks)\n"
    "Time in isr = 0.000000000000000 sec (0 clks) 0.00%\n"
    "Time in idle= 0.000000000000000 sec (0 clks) 0.00%\n"
    "Max value of stack pointer= 0x000007, avg= 0x000003\n"
    "Simulation: stopped\n";

// The commands are echoed at the top, as on the real console. The text also has two "sec (...
// clks)" lines, of which only the total since the reset is the run's clock.
constexpr const char* kStepped =
    "step 100\n"
    "state\n"
    "\n"
    "Stop at 0x000016: (109) stepped 2352 ticks\n"
    "0x0016    30 99 fd JNB    0x990x98 <SCON>.1,0x0016 <.loop$1>\n"
    "CPU state= OK PC= 0x000016 frequency= 11059200 HZ\n"
    "Inst= 100 Fetch= 292 Read= 95 Write= 8\n"
    "Total time since last reset= 0.000212673611111 sec (2352 clks)\n"
    "Time in isr = 0.000000000000000 sec (0 clks) 0.00%\n"
    "Simulation: stopped\n";

// Holds port rows but no state, and one row ends in CR LF, so a reader must cope with both line
// ends.
constexpr const char* kPorts =
    "dump sfr 0x80 0x80\n"
    "0x80 P0:                  0b11111111 0xff '.' 255 ( -1)\r\n"
    "0x90 P1:                  0b01011010 0x5a 'Z'  90\n"
    "0xa0 P2:                  0b00000000 0x00 '.'   0\n"
    "0xb0 P3:                  0b11111111 0xff '.' 255 ( -1)\n"
    "kill\n";

TEST(SimulatorReport, ReadsWhereTheChipStands) {
  SimulatorReport at_end = ReadSimulatorReport(kStepToBreakpoint);
  // The reason is the text after the number in parentheses, without that number.
  EXPECT_EQ(at_end.stop_reason, "Breakpoint");
  EXPECT_EQ(at_end.pc, 0x1Fu);
  // The total since the reset, not the 24264 ticks of the last step alone.
  EXPECT_EQ(at_end.clocks, 26616u);
  EXPECT_EQ(at_end.instructions, 1117u);
  EXPECT_EQ(at_end.host_seconds, 0.000376);
  ASSERT_TRUE(at_end.seconds);
  EXPECT_DOUBLE_EQ(*at_end.seconds, 0.002406684027778);
  EXPECT_TRUE(at_end.state_ended);

  SimulatorReport stepped = ReadSimulatorReport(kStepped);
  EXPECT_EQ(stepped.stop_reason, "stepped 2352 ticks");
  EXPECT_EQ(stepped.pc, 0x16u);
  EXPECT_EQ(stepped.clocks, 2352u);  // not the 0 of the time in interrupts
  EXPECT_EQ(stepped.instructions, 100u);
}

TEST(SimulatorReport, ReadsThePortLatches) {
  SimulatorReport report = ReadSimulatorReport(kPorts);
  // An assertion, because the lines below dereference all four.
  ASSERT_TRUE(report.ports[0] && report.ports[1] && report.ports[2] && report.ports[3]);
  EXPECT_EQ(*report.ports[0], 0xFF);
  EXPECT_EQ(*report.ports[1], 0x5A);
  EXPECT_EQ(*report.ports[2], 0x00);
  EXPECT_EQ(*report.ports[3], 0xFF);
  // Port rows alone say nothing of the program counter, and without the state's closing line the
  // state does not count as ended.
  EXPECT_FALSE(report.pc);
  EXPECT_FALSE(report.state_ended);
}

// A step's stop with its register dump, the named SFRs, internal RAM and
// the state, as the debugger asks for them.
constexpr const char* kStopView =
    "Stop at 0x000038: (109) stepped 12 ticks\n"
    "     R0 R1 R2 R3 R4 R5 R6 R7\n"
    "     08 70 d4 b2 8a 29 54 48\n"
    "@R0 9a .  ACC= 0x36  54 6  B= 0x00\n"
    "@R1 84 .  PSW= 0x00 CY=0 AC=0 OV=0 P=0\n"
    "SP 0x31 -> 00 0f f6 30 c4 4a ec 1c\n"
    "   DPTR= 0x0800 @DPTR= 0x22  34 \"\n"
    "0x0038  ? 93       MOVC   A,@A+DPTR\n"
    "0x0016    30 99 fd JNB    0x990x98 <SCON>.1,0x0016 <.loop$1>\n"
    "0x0037    <.func$2>:\n"
    "0x81 SP:                  0b00110001 0x31 '1'  49\n"
    "0xe0 ACC:                 0b00110110 0x36 '6'  54\n"
    "0x90 P1:                  0b01011010 0x5a 'Z'  90\n"
    "0x00                      08 70 d4                                        .p.\n"
    "0x03                      b2 8a 29 54 48 9a 0a bc d5 0e 18 a8 44 ac 5b f3 ..)TH.......D.[.\n"
    "0x13                      61 62                                           ab\n"
    "0x0000                      95 aa                                           ..\n"
    "Max value of stack pointer= 0x000031, avg= 0x000030\n"
    "Simulation: stopped\n";

TEST(SimulatorReport, ReadsTheRegistersTheSfrsAndTheMemoryDumped) {
  SimulatorReport report = ReadSimulatorReport(kStopView);
  // The address in DPTR itself, not the byte 0x22 it points to.
  EXPECT_EQ(report.dptr, 0x0800u);
  EXPECT_EQ(report.max_sp, 0x31u);
  // Only rows with a name after the address are SFRs; rows with bare bytes go to `dumped`.
  EXPECT_EQ(report.sfrs,
            (std::map<std::uint8_t, std::uint8_t>{{0x81, 0x31}, {0xE0, 0x36}, {0x90, 0x5A}}));
  // The row of P1 at 0x90 fills both the SFR map and the port latch.
  EXPECT_EQ(report.ports[1], 0x5A);
  std::map<std::uint32_t, std::uint8_t> dumped = {{0x00, 0x08}, {0x01, 0x70}, {0x02, 0xD4}};
  const std::uint8_t row[] = {0xb2, 0x8a, 0x29, 0x54, 0x48, 0x9a, 0x0a, 0xbc,
                              0xd5, 0x0e, 0x18, 0xa8, 0x44, 0xac, 0x5b, 0xf3};
  // Rows need not start at multiples of sixteen: the first holds three bytes, so this one runs
  // from 0x03 to 0x12 and the next begins at 0x13.
  for (std::uint32_t i = 0; i < std::size(row); ++i) dumped[0x03 + i] = row[i];
  // The characters "ab" are no bytes, and the disassembly's bytes none of
  // memory; the last row is another memory's, at 0x0000 again.
  dumped[0x13] = 0x61;
  dumped[0x14] = 0x62;
  // The later row replaces 0x08 and 0x70, while 0x02 keeps 0xD4 from the first row because the
  // last row has two bytes only.
  dumped[0x00] = 0x95;
  dumped[0x01] = 0xAA;
  EXPECT_EQ(report.dumped, dumped);
}

TEST(SimulatorReport, TheLastWordCountsAndOtherTextSaysNothing) {
  SimulatorReport both = ReadSimulatorReport(std::string(kStepped) + kStepToBreakpoint);
  // The first report's 0x16 and 2352 clocks give way to those of the second.
  EXPECT_EQ(both.pc, 0x1Fu);
  EXPECT_EQ(both.clocks, 26616u);
  // Texts that come close to a report: a breakpoint's answer has an address that is no program
  // counter, and the last entry has the labels without their numbers, which must leave the fields
  // empty instead of zero.
  const char* nothing[] = {
      "",
      "uCsim, Copyright (C)  Daniel Drotos.\nload \"program.hex\"\n",
      "Breakpoint 1 at 0x00001f: 0x001f F? 80 fe    SJMP   0x001f (cond=\"\")\n",
      "Parser error: syntax error\n",
      "CPU state= OK PC= frequency=\nTotal time since last reset= sec (\n",
  };
  for (const char* text : nothing) {
    SimulatorReport report = ReadSimulatorReport(text);
    EXPECT_FALSE(report.pc || report.clocks || report.seconds || report.stop_reason) << text;
    EXPECT_TRUE(report.sfrs.empty() && report.dumped.empty()) << text;
  }
}

}  // namespace
}  // namespace merrow
