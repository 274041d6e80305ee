#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace merrow {

/// A special function register the debugger shows by name.
struct SpecialRegister {
  const char* name;
  std::uint8_t address;
  /// True for the 8052's own (timer 2), which an 8051 has not.
  bool only_8052 = false;
};

/// The special function registers of the 8051 and the 8052, in address
/// order, as the chips' data sheets name them. Left out: DPL and DPH, which
/// s51 names not (its register dump gives DPTR), T2MOD likewise, and SBUF:
/// s51 takes a received byte from the serial port when it is asked for
/// SBUF, so that the program would never see it.
inline constexpr SpecialRegister kSpecialRegisters[] = {
    {"P0", 0x80},           {"SP", 0x81},           {"PCON", 0x87},      {"TCON", 0x88},
    {"TMOD", 0x89},         {"TL0", 0x8A},          {"TL1", 0x8B},       {"TH0", 0x8C},
    {"TH1", 0x8D},          {"P1", 0x90},           {"SCON", 0x98},      {"P2", 0xA0},
    {"IE", 0xA8},           {"P3", 0xB0},           {"IP", 0xB8},        {"T2CON", 0xC8, true},
    {"RCAP2L", 0xCA, true}, {"RCAP2H", 0xCB, true}, {"TL2", 0xCC, true}, {"TH2", 0xCD, true},
    {"PSW", 0xD0},          {"ACC", 0xE0},          {"B", 0xF0},
};

/// The SFR addresses that matter to a stop's registers.
namespace sfr {
inline constexpr std::uint8_t kSp = 0x81;
inline constexpr std::uint8_t kPsw = 0xD0;
inline constexpr std::uint8_t kAcc = 0xE0;
inline constexpr std::uint8_t kB = 0xF0;
inline constexpr std::uint8_t kPorts[] = {0x80, 0x90, 0xA0, 0xB0};
}  // namespace sfr

/// True for the simulator's chip type (SimulatorRun::chip_type) of an 8052,
/// with its timer 2 and 256 bytes of internal RAM.
bool Is8052(std::string_view chip_type);

/// The question to s51 that has it name the SFRs its chip type has, one a
/// line: "get sfr 0x80 0x81 ...".
std::string SpecialRegisterQuestion(std::string_view chip_type);

/// The top address of the chip type's internal RAM: 0x7F, or 0xFF for the 8052.
std::uint8_t InternalRamTop(std::string_view chip_type);

}  // namespace merrow
