#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "simulator/CallProfile.h"

namespace merrow {

/// The crystal a board has unless it says otherwise: 11.0592 MHz, which
/// gives the standard baud rates exactly.
inline constexpr std::uint64_t kDefaultClockHz = 11'059'200;
/// How long a run lasts in simulated time unless it is told otherwise.
inline constexpr std::chrono::nanoseconds kDefaultTimeLimit = std::chrono::seconds(10);

/// One run of a built program in the simulator, from the chip's reset.
struct SimulatorRun {
  /// The program: an Intel HEX file (`NAME.hex`).
  std::string program;
  /// The chip type s51 takes after -t ("8051", "8052"): the board's chip's
  /// (Chip::simulator_type), which the chip table holds.
  std::string chip_type = "8052";
  /// The crystal frequency.
  std::uint64_t clock_hz = kDefaultClockHz;
  /// The run stops once this much simulated time has passed.
  std::chrono::nanoseconds limit = kDefaultTimeLimit;
  /// The bytes the serial port receives, one after another, as fast as the
  /// program takes them.
  std::string serial_input;
  /// Code addresses whose passes the run counts (SimulatorSession::PassCounts).
  std::vector<std::uint16_t> counted_addresses;
  /// The procedures whose calls and clock cycles the run measures
  /// (SimulatorSession::Profile); each of their addresses stops the run.
  ProfiledCalls profiled_calls;
};

}  // namespace merrow
