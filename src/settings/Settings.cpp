/*
 * Passes reads and writes straight to the profile file, and builds the flag and path readings on
 * Read.
 */
#include "settings/Settings.h"

namespace merrow {

Settings::Settings() : file_(DefaultFilePath(), DefaultStartFilePath().value_or("")) {}

Settings::Settings(std::string file_path) : file_(std::move(file_path)) {}

std::string Settings::Read(const SettingKey& key) const {
  return file_.ReadString(key.section, key.key, key.default_value);
}

std::optional<std::string> Settings::Stored(const SettingKey& key) const {
  // Asks with an empty default instead of the key's own, so a default is not taken for a stored
  // value.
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

bool StoredFlag(const Settings& settings, const SettingKey& key) {
  return settings.Read(key) == FlagText(true);
}

std::string StoredPath(const Settings& settings, const SettingKey& key) {
  std::string path = settings.Read(key);
  // An absent key reads as its default, so a path never chosen also compares equal here and gives
  // empty text.
  return IsPlaceholder(key, path) ? "" : path;
}

}  // namespace merrow
