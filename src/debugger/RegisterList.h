#pragma once

#include <string>
#include <vector>

#include "debugger/ChipState.h"

namespace merrow {

/// A register as a stop shows it: its name and its value in hex ("A",
/// "3F"), a PSW flag as 0 or 1.
struct ShownRegister {
  std::string name;
  std::string value;
  /// A PSW flag (its value a bit, not a byte in hex).
  bool flag = false;
};

/// The registers of `state` in the order a debugger shows them: A, B,
/// R0 to R7 of the active bank, PSW and its flags, SP, DPTR and PC.
std::vector<ShownRegister> RegisterList(const ChipState& state);

}  // namespace merrow
