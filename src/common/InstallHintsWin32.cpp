/*
 * Words the Windows simulator hint and gives no command for Debian packages.
 */
#include "common/InstallHints.h"

namespace merrow {

std::string_view SimulatorInstallHint() { return "install SDCC, whose bin folder holds s51.exe"; }

std::optional<std::string> DebianInstallHint(std::string_view) { return std::nullopt; }

}  // namespace merrow
