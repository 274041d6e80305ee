#pragma once

#include <string_view>

namespace merrow::cli {

/// What merrow-cli says that differs between the systems it runs on; the
/// target's half (CliPlatformPosix.cpp, CliPlatformWin32.cpp) is built.

/// The help's lines on how a tool is ended at --timeout and by signals.
std::string_view ToolEndingHelp();

}  // namespace merrow::cli
