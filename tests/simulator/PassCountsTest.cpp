#include <gtest/gtest.h>

#include "simulator/PassCounts.h"

namespace merrow {
namespace {

// What s51 (uCsim 0.6.4) answered to "info breakpoints": a row's
// disassembly may take lines of its own.
constexpr const char* kTable =
    "info breakpoints\n"
    "Num Type       Disp Hit   Cnt   Address  Cond  What\n"
    "1   fetch      keep 99999 99996 0x000002 true  \n"
    "0x0002    <.loop$0>:\n"
    "0x0002 F  04       INC    A                    \n"
    "2   fetch      keep 2     2     0x000007 true  0x0007 F? 00       NOP      \n"
    "3   fetch      keep 1     1     0x00000a true  0x000a F  80 fe    SJMP   0x000a\n";

TEST(PassCounts, ReadsTheBreakpointTable) {
  auto table = ReadBreakpointTable(kTable);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 3u);
  EXPECT_EQ(table->at(0x0002).hit, 99'999u);
  EXPECT_EQ(table->at(0x0002).left, 99'996u);
  EXPECT_EQ(table->at(0x0007).left, 2u);
  EXPECT_EQ(table->at(0x000A).hit, 1u);
  EXPECT_FALSE(ReadBreakpointTable("Stop at 0x000002: (104) Breakpoint\n0x0002 F 04 INC A\n"));
}

TEST(PassCounts, AddsTheStopsAndThePassesNoBreakpointSaw) {
  PassCounter counter({0x0007, 0x0000, 0x000A, 0x0002, 0x0002}, {0x000A});
  EXPECT_EQ(counter.BreakCommands(),
            "break 0x0000 99999\nbreak 0x0002 99999\nbreak 0x0007 99999\n");
  counter.StepEnded(0x0002, true, true);  // a stop at the count's end
  counter.StepEnded(0x0002, true, true);
  counter.StepEnded(0x0007, false, true);   // a step ended there: its next pass is unchecked
  counter.StepEnded(0x0007, false, false);  // the run's end there: no pass follows
  counter.StepEnded(0x0005, false, true);   // no counted address
  std::map<std::uint32_t, ListedBreakpoint> table = {
      {0x0000, {99'999, 99'999}}, {0x0002, {99'999, 99'990}}, {0x0007, {99'999, 99'997}}};
  std::map<std::uint16_t, std::uint64_t> counts = counter.Counts(table, 0x000A);
  EXPECT_EQ(counts.at(0x0000), 1u) << "the reset's first instruction";
  EXPECT_EQ(counts.at(0x0002), 2 * 99'999u + 9);
  EXPECT_EQ(counts.at(0x0007), 3u);
  EXPECT_EQ(counts.at(0x000A), 1u) << "the ending jump that ended the run";
  EXPECT_EQ(counter.Counts(table, std::nullopt).at(0x000A), 0u);
}

}  // namespace
}  // namespace merrow
