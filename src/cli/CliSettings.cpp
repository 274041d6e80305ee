/*
 * Combines the command line's overrides with the stored settings for one run. Each reader here
 * opens the settings anew through OpenCliSettings, so nothing is shared between calls.
 */
#include "cli/CliSettings.h"

#include "chain/CodeSizeSetting.h"
#include "cli/CliReporting.h"
#include "common/FileSystem.h"
#include "common/InstallHints.h"
#include "tools/LaunchFile.h"

namespace merrow::cli {

Settings OpenCliSettings() { return Settings(); }

void WarnIfSettingsUnreadable() {
  if (auto warning = OpenCliSettings().UnreadableWarning()) WriteOwnErrorLine(*warning);
}

ToolSettings ReadToolSettings(const CliArgs& args) {
  Settings settings = OpenCliSettings();
  ToolSettings tools;
  // An override that is present wins even when its text is empty, since value_or looks only at
  // presence.
  tools.compiler_path = args.compiler.value_or(StoredPath(settings, keys::kCompilerPath));
  tools.assembler_path = args.assembler.value_or(StoredPath(settings, keys::kAssemblerPath));
  // The two flags are joined by "or": the command line can switch one on for the run but cannot
  // switch off a stored "true".
  tools.options.debug = args.debug || StoredFlag(settings, keys::kCompilerDebug);
  tools.options.stop_on_error = args.stop_on_error || StoredFlag(settings, keys::kCompilerStop);
  tools.options.start_address = args.start.value_or(settings.Read(keys::kCompilerStart));
  return tools;
}

Board ReadBoard(const CliArgs& args) { return Board(args.project, OpenCliSettings(), args.board); }

std::uint64_t ReadCodeSize(const CliArgs& args) { return BoardCodeSize(ReadBoard(args)); }

std::string FindSimulator(const CliArgs& args, std::string& problem) {
  // The settings file is read only when no --simulator is given.
  std::string given =
      args.simulator ? *args.simulator : OpenCliSettings().Read(keys::kSimulatorPath);
  bool bare_name = !HasDirectoryPart(given);
  // Only a bare name is searched for; a path with a directory part is used as given. `problem` is
  // left untouched on success.
  std::string path = bare_name && !given.empty() ? FindProgram(given) : given;
  if (!path.empty() && FileExists(path)) return path;
  problem = "simulator not found: " + given + " (" + std::string(SimulatorInstallHint()) +
            ", or give --simulator PATH)";
  return "";
}

}  // namespace merrow::cli
