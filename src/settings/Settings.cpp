#include "settings/Settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace merrow {
namespace {

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

std::string SettingsDirectory() {
  // Relative values are not valid for the variable and are ignored.
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home && config_home[0] == '/') return config_home;
  return HomeDirectory() + "/.config";
}

}  // namespace

Settings::Settings() : Settings(DefaultFilePath()) {}

Settings::Settings(std::string file_path) : file_(std::move(file_path)) {}

std::string Settings::DefaultFilePath() { return SettingsDirectory() + "/" + kFileName; }

std::string Settings::Read(const SettingKey& key) const {
  return file_.ReadString(key.section, key.key, key.default_value);
}

std::optional<std::string> Settings::Stored(const SettingKey& key) const {
  std::string value = file_.ReadString(key.section, key.key, "");
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<std::string> Settings::UnreadableWarning() const {
  if (!file_.Unreadable()) return std::nullopt;
  return "Warning - the settings file " + file_.Path() + " cannot be read; the defaults are used";
}

void Settings::Write(const SettingKey& key, std::string_view value) {
  file_.WriteString(key.section, key.key, value);
}

}  // namespace merrow
