// Where the settings file is on POSIX systems.

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "settings/Settings.h"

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

std::string Settings::DefaultFilePath() { return SettingsDirectory() + "/" + kFileName; }

std::string_view Settings::DefaultFolderText() { return "$XDG_CONFIG_HOME, else ~/.config"; }

std::optional<std::string> Settings::DefaultStartFilePath() { return std::nullopt; }

}  // namespace merrow
