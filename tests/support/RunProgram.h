#pragma once

#include <string>
#include <vector>

namespace merrow::test {

/// What a program run printed and how it ended.
struct ProgramResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

/// Runs `argv` (no shell) in `directory` (empty: the current one) with
/// `env_overrides` ("NAME=value") added, waits, and captures its output.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& directory = "",
                         const std::vector<std::string>& env_overrides = {});

/// The environment entry that has a program keep its settings file in
/// `folder`: XDG_CONFIG_HOME on POSIX systems, APPDATA on Windows.
std::string SettingsFolderEntry(const std::string& folder);
/// The settings file merrow-cli uses with SettingsFolderEntry(`folder`).
std::string SettingsFileIn(const std::string& folder);

/// Runs merrow-cli with `args`.
ProgramResult RunCli(const std::vector<std::string>& args, const std::string& directory = "",
                     const std::vector<std::string>& env_overrides = {});

}  // namespace merrow::test
