#include "cli/CliSettings.h"

#include "chain/CodeSizeSetting.h"
#include "cli/CliReporting.h"

namespace merrow::cli {

Settings OpenCliSettings() { return Settings(); }

ToolSettings ReadToolSettings(const CliArgs& args) {
  Settings settings = OpenCliSettings();
  static bool warned = false;  // once a process, though build reads them for each tool
  if (auto warning = settings.UnreadableWarning(); warning && !warned) {
    WriteOwnErrorLine(*warning);
    warned = true;
  }
  auto stored_flag = [&](const SettingKey& key) { return settings.Read(key) == "true"; };
  // The placeholder the window's label shows for a path never chosen.
  auto stored_path = [&](const SettingKey& key) {
    std::string path = settings.Read(key);
    return path == key.default_value ? "" : path;
  };
  ToolSettings tools;
  tools.compiler_path = args.compiler.value_or(stored_path(keys::kCompilerPath));
  tools.assembler_path = args.assembler.value_or(stored_path(keys::kAssemblerPath));
  tools.options.debug = args.debug || stored_flag(keys::kCompilerDebug);
  tools.options.stop_on_error = args.stop_on_error || stored_flag(keys::kCompilerStop);
  tools.options.start_address = args.start.value_or(settings.Read(keys::kCompilerStart));
  return tools;
}

Board ReadBoard(const CliArgs& args) {
  BoardOptions options;
  if (args.code_size) options[BoardItem::kCodeSize] = *args.code_size;
  if (args.programmer) options[BoardItem::kProgrammerCommand] = *args.programmer;
  if (args.port) options[BoardItem::kProgrammerPort] = *args.port;
  return Board(args.project, OpenCliSettings(), std::move(options));
}

std::uint64_t ReadCodeSize(const CliArgs& args) { return BoardCodeSize(ReadBoard(args)); }

}  // namespace merrow::cli
