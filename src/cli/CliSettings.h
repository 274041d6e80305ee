#pragma once

#include <cstdint>
#include <string>

#include "board/Board.h"
#include "cli/Commands.h"
#include "project/ToolChain.h"
#include "settings/Settings.h"

namespace merrow::cli {

/// The settings store merrow-cli reads: the same file as the window's. The
/// command line only reads it; its options never change what is stored.
Settings OpenCliSettings();

/// Says on standard error, once for the run, when the settings file cannot
/// be read: every command then works with the defaults.
void WarnIfSettingsUnreadable();

/// The tool paths and compiler options of one run. A path is empty when
/// neither the command line nor the settings file gives one.
struct ToolSettings {
  std::string compiler_path;
  std::string assembler_path;
  CompilerOptions options;
};

/// The stored tool paths and compiler options, each replaced by its option
/// where the command line gives one. A stored debug or stop value counts
/// only when it is exactly "true", as the options dialog reads it.
ToolSettings ReadToolSettings(const CliArgs& args);

/// The board of the run: the options, then the project's board file, then
/// the settings file.
Board ReadBoard(const CliArgs& args);

/// The simulator's path: --simulator, else the stored one; a bare name is
/// looked up on PATH. Empty when there is none, and `problem` says so.
std::string FindSimulator(const CliArgs& args, std::string& problem);

/// The chip's program memory on the run's board (BoardCodeSize). Raises a
/// failure naming the setting and the file when a text is not a size or
/// names no known chip.
std::uint64_t ReadCodeSize(const CliArgs& args);

}  // namespace merrow::cli
