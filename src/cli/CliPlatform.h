#pragma once

#include <string_view>

namespace merrow::cli {

/// What merrow-cli says that differs between the systems it runs on; the
/// target's half (CliPlatformPosix.cpp, CliPlatformWin32.cpp) is built.

/// The help's lines on how a tool is ended at --timeout and by signals.
std::string_view ToolEndingHelp();

/// The help's lines on where the settings file is, ending where its path
/// follows.
std::string_view SettingsPlaceHelp();

/// Where to get the simulator, for the message that does not find it.
std::string_view SimulatorRemedy();

}  // namespace merrow::cli
