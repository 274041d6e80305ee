#pragma once

#include <string>

#include "tools/LaunchFile.h"

namespace merrow {

/// "cd DIR && [NAME=VALUE...] PROGRAM ARGS...", a line that can be pasted
/// into a shell: how a front end shows the command it runs.
std::string CommandText(const LaunchPlan& plan);

}  // namespace merrow
