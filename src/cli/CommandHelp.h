#pragma once

#include <string>
#include <string_view>

#include "cli/Commands.h"

namespace merrow::cli {

/// merrow-cli's help: every command and option, the streams, the exit
/// status, how tools are ended, and where the settings file is
/// (`settings_path`).
std::string GeneralHelp(const std::string& settings_path);

/// One command's help: its usage, what it does and the options it uses.
std::string CommandHelp(const Command& command);

/// The lines of the usage alone, for a command line without words.
std::string UsageLines();

/// The line that follows wrong usage, pointing at the help: the command's
/// own when `command` names one.
std::string HelpPointer(std::string_view command);

}  // namespace merrow::cli
