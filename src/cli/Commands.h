#pragma once

#include <string>

namespace merrow::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

/// What the command line asked for.
struct CliArgs {
  std::string command;
  std::string project;
};

/// One merrow-cli command; returns the exit status. Failures are raised and
/// reported by main.
int PreprocessCommand(const CliArgs& args);
int PostprocessCommand(const CliArgs& args);

}  // namespace merrow::cli
