#include "cli/CliSettings.h"

namespace merrow::cli {

Settings OpenCliSettings() { return Settings(); }

ToolSettings ReadToolSettings(const CliArgs& args) {
  Settings settings = OpenCliSettings();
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

}  // namespace merrow::cli
