// Wine on Windows: there is none, and none is needed.

#include "tools/WindowsProgram.h"

namespace merrow {

std::string WineWithout32Bit(const std::string&) { return ""; }

}  // namespace merrow
