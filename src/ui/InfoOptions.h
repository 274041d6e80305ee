#pragma once

#include <optional>

namespace merrow {

/// Answers "--help", "-h" and "--version" on standard output, before the
/// application object exists, so that they need no display. The exit status
/// when one of them stands among the arguments; nothing when the window is
/// to start.
std::optional<int> AnswerInfoOptions(int argc, char** argv);

}  // namespace merrow
