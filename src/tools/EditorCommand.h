#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// The program and arguments that open `file` at `line` with the editor
/// `command` ("kate -l %l %f"): the command split at blanks first, then %f
/// and %l put in wherever each argument holds them, so that a file with
/// blanks in its name stays one argument. Empty for an empty command.
std::vector<std::string> EditorArguments(std::string_view command, const std::string& file,
                                         std::uint32_t line);

// Editors a user of the system Merrow runs on is likely to have, as
// commands; the target's half (EditorExamplesPosix.cpp,
// EditorExamplesWin32.cpp) is built.

/// A few, for the dialog that asks for the command: "gedit +%l %f, ...".
std::string_view EditorCommandExamples();
/// The one the log names while no command is set.
std::string_view EditorCommandExample();

}  // namespace merrow
