#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// What s51's console says about where the simulated chip stands; each
/// part as it was said last, nothing where it was not said.
struct SimulatorReport {
  /// The reason of the last stop ("Breakpoint", "stepped 108 ticks").
  std::optional<std::string> stop_reason;
  /// From its state report: the program counter, the clock cycles (of the
  /// crystal) and the simulated time since the reset.
  std::optional<std::uint32_t> pc;
  std::optional<std::uint64_t> clocks;
  std::optional<double> seconds;
  /// The instructions run since the reset, from the state report.
  std::optional<std::uint64_t> instructions;
  /// The host's time the last step took s51 ("Host usage: 0.000376 sec").
  std::optional<double> host_seconds;
  /// The latches of the ports P0 to P3, from its dumps of the SFRs.
  std::array<std::optional<std::uint8_t>, 4> ports;
  /// The special function registers its answers named ("0x81 SP: ...
  /// 0x31 ..."), the ports among them: address to value.
  std::map<std::uint8_t, std::uint8_t> sfrs;
  /// The data pointer, from its register dump ("DPTR= 0x0800 ...").
  std::optional<std::uint16_t> dptr;
  /// The bytes of its memory dumps ("0x30       0f 00 85 6c ...l", the
  /// address, a wide gap, up to sixteen bytes, their characters): address
  /// to value.
  std::map<std::uint32_t, std::uint8_t> dumped;
  /// The greatest value the stack pointer had since the reset, from its
  /// state report.
  std::optional<std::uint32_t> max_sp;
  /// True once a state report has ended ("Simulation: stopped").
  bool state_ended = false;
};

/// Reads `console`, the text s51 printed on its console: "Stop at 0x00001f:
/// (104) Breakpoint", "CPU state= OK PC= 0x00001f ...", "Inst= 1117 Fetch= ...", "Total time since
/// last reset= 0.0024 sec (26616 clks)", "0x90 P1: 0b01011010 0x5a 'Z' 90",
/// "Simulation: stopped", "0x81 SP: 0b00110001 0x31 '1' 49", "DPTR= 0x0800
/// @DPTR= ...", "0x30                      0f 00 85 6c ...l", "Max value of
/// stack pointer= 0x000031, avg= ..."; other lines say nothing here.
SimulatorReport ReadSimulatorReport(std::string_view console);

}  // namespace merrow
