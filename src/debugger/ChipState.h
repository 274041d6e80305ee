#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "simulator/SimulatorReport.h"

namespace merrow {

/// The simulated chip as the debugger last saw it stopped: its program
/// counter, time, SFRs, data pointer and internal RAM.
struct ChipState {
  std::uint16_t pc = 0;
  std::uint64_t clocks = 0;
  std::map<std::uint8_t, std::uint8_t> sfrs;
  std::uint16_t dptr = 0;
  /// Internal RAM from 00 up to the chip's top (RamTop).
  std::array<std::uint8_t, 256> iram{};
  std::uint8_t iram_top = 0x7F;
  /// The deepest the stack went since the reset.
  std::optional<std::uint32_t> max_sp;

  /// An SFR's value; 0 when s51 did not say it.
  std::uint8_t Sfr(std::uint8_t address) const;
  /// The register bank PSW selects (0 to 3).
  unsigned Bank() const;
  /// Rn of the active bank.
  std::uint8_t R(unsigned n) const;
};

/// The state a stop's report tells of, with the internal RAM up to
/// `iram_top`; nothing when it lacks the program counter.
std::optional<ChipState> ChipStateOf(const SimulatorReport& report, std::uint8_t iram_top);

}  // namespace merrow
