/*
 * Lays out a stopped chip's registers as text; the order of the pushes is the order shown, and
 * byte values share one helper for their hex form.
 */
#include "debugger/RegisterList.h"

#include <utility>

#include "common/TextRules.h"
#include "debugger/SpecialRegisters.h"

namespace merrow {

std::vector<ShownRegister> RegisterList(const ChipState& state) {
  std::vector<ShownRegister> registers;
  auto byte = [&](std::string name, std::uint8_t value) {
    registers.push_back({std::move(name), Hex2(value)});
  };
  byte("A", state.Sfr(sfr::kAcc));
  byte("B", state.Sfr(sfr::kB));
  for (unsigned n = 0; n < 8; ++n) byte("R" + std::to_string(n), state.R(n));
  std::uint8_t psw = state.Sfr(sfr::kPsw);
  byte("PSW", psw);
  constexpr std::pair<const char*, int> kFlags[] = {{"CY", 7},  {"AC", 6}, {"F0", 5}, {"RS1", 4},
                                                    {"RS0", 3}, {"OV", 2}, {"P", 0}};
  // The shift binds before the mask, so a PSW of 0x81 shows CY and P as 1 and the others as 0. Bit
  // 1 is not shown.
  for (const auto& [flag, bit] : kFlags)
    registers.push_back({flag, std::to_string(psw >> bit & 1), true});
  byte("SP", state.Sfr(sfr::kSp));
  registers.push_back({"DPTR", Hex4(state.dptr)});
  registers.push_back({"PC", Hex4(state.pc)});
  return registers;
}

}  // namespace merrow
