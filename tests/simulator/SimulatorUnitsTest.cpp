#include <gtest/gtest.h>

#include "simulator/SimulatorUnits.h"

namespace merrow {
namespace {

using std::chrono::nanoseconds;

TEST(SimulatorUnits, TimesTakeADecimalNumberRightBeforeTheUnit) {
  const struct {
    const char* text;
    std::optional<nanoseconds> time;
  } cases[] = {
      {"500ms", nanoseconds(500'000'000)},
      {"2s", nanoseconds(2'000'000'000)},
      {"1.5s", nanoseconds(1'500'000'000)},
      {"100us", nanoseconds(100'000)},
      {"250ns", nanoseconds(250)},
      {"0.000000001s", nanoseconds(1)},
      {"1000000s", nanoseconds(1'000'000'000'000'000)},
      // Blanks around it and the unit's case do not matter.
      {" 2s\t", nanoseconds(2'000'000'000)},
      {"2S", nanoseconds(2'000'000'000)},
      {"5Ms", nanoseconds(5'000'000)},
      // Wrong: no unit, a unit of its own, blanks inside, signs, zero, finer
      // than a nanosecond, too long, half-written numbers.
      {"10", std::nullopt},
      {"s", std::nullopt},
      {"2 s", std::nullopt},
      {"-2s", std::nullopt},
      {"+2s", std::nullopt},
      {"0s", std::nullopt},
      {"0.5ns", std::nullopt},
      {"1000001s", std::nullopt},
      {"1.s", std::nullopt},
      {".5s", nanoseconds(500'000'000)},
      {"1.2.3s", std::nullopt},
      {"2sec", std::nullopt},
      {"99999999999999999999s", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSimulatedTime(c.text), c.time) << c.text;
}

TEST(SimulatorUnits, FrequenciesAreHertzBareOrWithTheirUnit) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> hz;
  } cases[] = {
      {"11.0592MHz", 11'059'200},
      {"12MHz", 12'000'000},
      {"24000000", 24'000'000},
      {"32768Hz", 32'768},
      {"500kHz", 500'000},
      {"1000MHz", 1'000'000'000},
      // Blanks around it and the unit's case do not matter.
      {"12mhz", 12'000'000},
      {" 12MHZ ", 12'000'000},
      // Wrong: too high, zero, blanks inside, finer than a hertz, no number.
      {"1001MHz", std::nullopt},
      {"0", std::nullopt},
      {"12 MHz", std::nullopt},
      {"1.00000005MHz", std::nullopt},
      {"", std::nullopt},
      {"MHz", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseClockFrequency(c.text), c.hz) << c.text;
}

TEST(SimulatorUnits, MessagesShowTimesInSeconds) {
  EXPECT_EQ(LimitText(nanoseconds(10'000'000'000)), "10 s");
  EXPECT_EQ(LimitText(nanoseconds(500'000'000)), "0.5 s");
  EXPECT_EQ(LimitText(nanoseconds(100'000)), "0.0001 s");
  EXPECT_EQ(SimulatedSecondsText(0.0194313), "0.019 s");
  EXPECT_EQ(SimulatedSecondsText(0.002406684), "0.0024 s");
  EXPECT_EQ(SimulatedSecondsText(1.953125e-05), "0.000020 s");
  EXPECT_EQ(SimulatedSecondsText(10.0000021), "10.000 s");
  EXPECT_EQ(SimulatedSecondsText(0), "0.000 s");
}

}  // namespace
}  // namespace merrow
