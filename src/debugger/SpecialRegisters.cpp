/*
 * Derives from the chip type's text which SFRs s51 is asked for and where internal RAM ends; any
 * text but exactly "8052" counts as an 8051.
 */
#include "debugger/SpecialRegisters.h"

#include "common/TextRules.h"

namespace merrow {

bool Is8052(std::string_view chip_type) { return chip_type == "8052"; }

std::string SpecialRegisterQuestion(std::string_view chip_type) {
  std::string question = "get sfr";
  for (const SpecialRegister& sfr : kSpecialRegisters)
    if (!sfr.only_8052 || Is8052(chip_type)) question += " 0x" + Hex2(sfr.address);
  return question + "\n";
}

std::uint8_t InternalRamTop(std::string_view chip_type) { return Is8052(chip_type) ? 0xFF : 0x7F; }

}  // namespace merrow
