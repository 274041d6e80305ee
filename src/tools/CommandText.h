#pragma once

#include <string>

#include "tools/LaunchFile.h"

namespace merrow {

/// How a front end shows the command it runs, a line that can be pasted
/// into the system's shell: "cd DIR && [NAME=VALUE...] PROGRAM ARGS..." in
/// POSIX quotes; on Windows as cmd reads it ("cd /d DIR && set
/// "NAME=VALUE" && ...", then the program's own command line).
std::string CommandText(const LaunchPlan& plan);

}  // namespace merrow
