/*
 * Words the install hints for POSIX systems, building the apt command from the package name.
 */
#include "common/InstallHints.h"

namespace merrow {

std::string_view SimulatorInstallHint() { return "install the sdcc-ucsim package"; }

std::optional<std::string> DebianInstallHint(std::string_view package) {
  return "sudo apt install " + std::string(package);
}

}  // namespace merrow
