#pragma once

#include <optional>

#include "tools/ToolLaunches.h"
#include "tools/ToolOutputs.h"

namespace merrow::cli {

/// Runs one tool launch and waits for it. A refused launch shows its
/// message; exit status 1. Otherwise the command goes to standard error
/// first, with the directory it runs in, as make shows its commands; the
/// tool's own output passes through, and its exit status is the step's (a
/// tool that cannot be started: its problem and 1). A tool that exits 0
/// but leaves `output` missing or older than its input fails the step with
/// the message naming it; exit status 1.
int RunToolStep(const ToolLaunch& launch, const std::optional<ToolOutput>& output = std::nullopt);

}  // namespace merrow::cli
