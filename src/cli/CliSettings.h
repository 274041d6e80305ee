#pragma once

#include <cstdint>
#include <string>

#include "cli/Commands.h"
#include "project/ToolChain.h"
#include "settings/Settings.h"

namespace merrow::cli {

/// The settings store merrow-cli reads: the same file as the window's. The
/// command line only reads it; its options never change what is stored.
Settings OpenCliSettings();

/// The tool paths and compiler options of one run. A path is empty when
/// neither the command line nor the settings file gives one.
struct ToolSettings {
  std::string compiler_path;
  std::string assembler_path;
  CompilerOptions options;
};

/// The stored tool paths and compiler options, each replaced by its option
/// where the command line gives one. A stored debug or stop value counts
/// only when it is exactly "true", as the options dialog reads it. A
/// settings file that cannot be read is said once on standard error.
ToolSettings ReadToolSettings(const CliArgs& args);

/// The chip's program memory: --code-size when it is given, else the stored
/// CodeSize. Raises a failure naming the setting and the file when the
/// stored text is not a size.
std::uint64_t ReadCodeSize(const CliArgs& args);

}  // namespace merrow::cli
