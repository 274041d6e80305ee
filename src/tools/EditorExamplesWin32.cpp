#include "tools/EditorCommand.h"

namespace merrow {

// Visual Studio Code puts its command on the search path, and Notepad is
// always there (it takes no line); Notepad++ needs its folder there, since
// the command is split at blanks.
std::string_view EditorCommandExamples() { return "code -g %f:%l, notepad++ -n%l %f, notepad %f"; }

std::string_view EditorCommandExample() { return "code -g %f:%l"; }

}  // namespace merrow
