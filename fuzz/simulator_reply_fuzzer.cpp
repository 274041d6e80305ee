// Reading what s51 prints, on arbitrary text: never a crash or an address
// out of its range, and the state a stop is made of from it stays within
// the chip's internal RAM.

#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "debugger/ChipState.h"
#include "simulator/SimulatorReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using merrow::fuzz::Check;
  std::string_view console(reinterpret_cast<const char*>(data), size);
  merrow::SimulatorReport report = merrow::ReadSimulatorReport(console);
  for (const auto& [address, value] : report.sfrs) Check(address >= 0x80, "an SFR below 0x80");
  Check(report.dumped.size() <= size, "more bytes dumped than the text holds");
  if (std::optional<merrow::ChipState> state = merrow::ChipStateOf(report, 0x7F)) {
    for (unsigned address = 0x80; address < 0x100; ++address)
      Check(state->iram[address] == 0, "internal RAM past the chip's top");
    Check(state->pc == (*report.pc & 0xFFFF), "the program counter changed");
  }
  return 0;
}
