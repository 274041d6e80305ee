/*
 * Fixed example commands, returned as views of string literals that outlive every caller.
 */
#include "tools/EditorCommand.h"

namespace merrow {

std::string_view EditorCommandExamples() { return "gedit +%l %f, kate -l %l %f, code -g %f:%l"; }

std::string_view EditorCommandExample() { return "gedit +%l %f"; }

}  // namespace merrow
