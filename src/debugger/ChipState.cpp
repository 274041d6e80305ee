/*
 * Turns a simulator report into the state the debugger works on, and reads registers from it: R
 * relies on Bank, and Bank on Sfr.
 */
#include "debugger/ChipState.h"

#include "debugger/SpecialRegisters.h"

namespace merrow {

std::uint8_t ChipState::Sfr(std::uint8_t address) const {
  auto found = sfrs.find(address);
  return found == sfrs.end() ? 0 : found->second;
}

// Bits 3 and 4 of PSW: 0x10 gives bank 2, whose R0 is iram[16].
unsigned ChipState::Bank() const { return (Sfr(sfr::kPsw) >> 3) & 3u; }

std::uint8_t ChipState::R(unsigned n) const { return iram[Bank() * 8 + (n & 7u)]; }

std::optional<ChipState> ChipStateOf(const SimulatorReport& report, std::uint8_t iram_top) {
  if (!report.pc) return std::nullopt;
  ChipState state;
  state.pc = static_cast<std::uint16_t>(*report.pc);
  state.clocks = report.clocks.value_or(0);
  state.sfrs = report.sfrs;
  state.dptr = report.dptr.value_or(0);
  state.iram_top = iram_top;
  // Bytes the dump lacks stay 0.
  for (const auto& [address, value] : report.dumped)
    if (address <= iram_top) state.iram[address] = value;
  state.max_sp = report.max_sp;
  return state;
}

}  // namespace merrow
