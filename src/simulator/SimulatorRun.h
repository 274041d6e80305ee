#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// The chips the simulator runs: the 8051, and the 8052 with its timer 2
/// and 256 bytes of internal RAM.
enum class SimulatedChip { k8051, k8052 };

/// A simulated chip: its name as the command line, the settings and the
/// board file write it, and the type s51 takes after -t.
struct SimulatedChipType {
  SimulatedChip chip;
  const char* name;
  const char* s51_type;
};

inline constexpr SimulatedChipType kSimulatedChips[] = {
    {SimulatedChip::k8051, "8051", "8051"},
    {SimulatedChip::k8052, "8052", "8052"},
};

/// The chip named `name` exactly ("8052"); nothing for any other text.
std::optional<SimulatedChip> ParseSimulatedChip(std::string_view name);
/// The entry of kSimulatedChips for `chip`.
const SimulatedChipType& ChipType(SimulatedChip chip);

/// The crystal a board has unless it says otherwise: 11.0592 MHz, which
/// gives the standard baud rates exactly.
inline constexpr std::uint64_t kDefaultClockHz = 11'059'200;
/// How long a run lasts in simulated time unless it is told otherwise.
inline constexpr std::chrono::nanoseconds kDefaultTimeLimit = std::chrono::seconds(10);

/// One run of a built program in the simulator, from the chip's reset.
struct SimulatorRun {
  /// The program: an Intel HEX file (`NAME.hex`).
  std::string program;
  SimulatedChip chip = SimulatedChip::k8052;
  /// The crystal frequency.
  std::uint64_t clock_hz = kDefaultClockHz;
  /// The run stops once this much simulated time has passed.
  std::chrono::nanoseconds limit = kDefaultTimeLimit;
  /// The bytes the serial port receives, one after another, as fast as the
  /// program takes them.
  std::string serial_input;
};

}  // namespace merrow
