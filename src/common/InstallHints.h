#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// How a user of the system the program runs on gets the programs Merrow
/// starts; the target's half (InstallHintsPosix.cpp, InstallHintsWin32.cpp)
/// is built, so that both front ends say the same.

/// Where to get the simulator, for the message that does not find it.
std::string_view SimulatorInstallHint();

/// The command that installs Debian's package `package` ("sudo apt install
/// avrdude"); nothing on Windows, which has no such package.
std::optional<std::string> DebianInstallHint(std::string_view package);

}  // namespace merrow
