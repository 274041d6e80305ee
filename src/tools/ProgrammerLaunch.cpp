/*
 * Turns the user's programmer command into a launch request, or into a refusal that names the
 * setting to change. The template is filled first, then checked for being empty, for a missing
 * port and for a program that cannot be found, and the first check that fails gives the message.
 */
#include "tools/ProgrammerLaunch.h"

#include <vector>

#include "common/FileSystem.h"
#include "tools/CommandTemplate.h"

namespace merrow {
namespace {

/// Where the user sets the programmer, for a message's end.
std::string Remedy(const ProgrammerCommand& programmer, const char* key) {
  return std::string("[programmer] ") + key + " in " + programmer.board_file_name;
}

}  // namespace

ToolLaunch ProgrammerLaunch(const ProgrammerCommand& programmer, const ProgramImages& images,
                            const std::string& directory) {
  std::vector<std::string> argv =
      FilledCommand(programmer.command,
                    {{'f', images.hex_path}, {'b', images.binary_path}, {'p', programmer.port}});
  if (argv.empty())
    return RefusedLaunch("no programmer command set (Build ▸ Board… in the window, or " +
                         Remedy(programmer, "Command") + ")");
  // Looks at the template and not at argv, where an empty port leaves nothing to recognize.
  if (UsesPlaceholder(programmer.command, 'p') && programmer.port.empty())
    return RefusedLaunch("the programmer command uses %p, but no port is set (" +
                         Remedy(programmer, "Port") + ")");
  // Taken from the word as the user wrote it, since the lookup result may be empty; it decides
  // whether the message mentions PATH.
  bool bare_name = !HasDirectoryPart(argv[0]);
  std::string program = LocateProgram(argv[0]);
  if (program.empty() || !FileExists(program)) {
    std::string install = programmer.how_to_install.empty()
                              ? "install it"
                              : "install it with " + programmer.how_to_install;
    return RefusedLaunch("programmer not found" + std::string(bare_name ? " on PATH" : "") + ": " +
                         argv[0] + " (" + install + ", or change " + Remedy(programmer, "Command") +
                         ")");
  }
  // The located program replaces argv[0]; the remaining words travel as separate arguments, so a
  // path with blanks stays whole, and the options text stays empty.
  return ReadyLaunch(
      {program, "", directory, std::vector<std::string>(argv.begin() + 1, argv.end())});
}

}  // namespace merrow
