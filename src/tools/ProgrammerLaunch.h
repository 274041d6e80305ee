#pragma once

#include <string>

#include "tools/LaunchFile.h"
#include "tools/ToolLaunches.h"

namespace merrow {

/// What the programmer is started with.
struct ProgrammerCommand {
  /// As the user writes it: "s51dude -p s52 -u %f", "stcgal -P stc89 -p %p %f".
  std::string command;
  /// The port the programmer is on, for %p; may be empty.
  std::string port;
  /// The name of the file a user sets them in ("demo.board"), for the
  /// messages.
  std::string board_file_name;
  /// How a user gets the command's program ("pip install stcgal"), for the
  /// message that does not find it; may be empty.
  std::string how_to_install = "";
};

/// The files of the program a programmer may take: %f the Intel HEX file,
/// %b the binary image.
struct ProgramImages {
  std::string hex_path;
  std::string binary_path;
};

/// The programmer started on the program's `images` in `directory`: the
/// command split at blanks, %f replaced by the HEX file's path, %b by the
/// binary image's and %p by the port, each within its one argument, never
/// through a shell. A first word without "/" is looked up on the search
/// path, as a shell would. Refused, with a message naming the board file,
/// when there is no command, when it uses %p and no port is set, and when
/// its program is not found (saying how to install it when that is known).
ToolLaunch ProgrammerLaunch(const ProgrammerCommand& programmer, const ProgramImages& images,
                            const std::string& directory);

}  // namespace merrow
