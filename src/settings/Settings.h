#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/ProfileFile.h"

namespace merrow {

/// One stored setting: where it lives and the text read when it is absent.
struct SettingKey {
  const char* section;
  const char* key;
  const char* default_value;
};

/// The settings the program keeps, with their defaults. The path defaults are
/// placeholders that name no file and are shown in the main window's labels.
namespace keys {
inline constexpr SettingKey kCompilerPath{"compiler", "path",
                                          "Double click here to select Tandor Compiler path"};
inline constexpr SettingKey kCompilerDebug{"compiler", "debug", "false"};
inline constexpr SettingKey kCompilerStop{"compiler", "stop", "false"};
inline constexpr SettingKey kCompilerStart{"compiler", "start", "8000"};
inline constexpr SettingKey kAssemblerPath{"assembler", "path",
                                           "Double click here to select ASM51 path"};
inline constexpr SettingKey kProjectPath{"project", "path",
                                         "Double click here to select a project (.p80) file"};
/// The editor that opens the source at a line: a command with %f for the
/// file and %l for the line ("gedit +%l %f"); empty for the desktop's
/// associated program, which opens the file without going to the line.
inline constexpr SettingKey kEditorCommand{"editor", "command", ""};
/// The chip's program memory, as ParseCodeSize reads it.
inline constexpr SettingKey kCodeSize{"memory", "CodeSize", "64K"};
/// The board of every project without a board file of its own, key by key
/// (see board/BoardKeys.h); empty: not given.
inline constexpr SettingKey kBoardChip{"board", "Chip", ""};
inline constexpr SettingKey kBoardClock{"board", "Clock", ""};
inline constexpr SettingKey kProgrammerCommand{"programmer", "Command", ""};
inline constexpr SettingKey kProgrammerPort{"programmer", "Port", ""};
/// The simulator (s51 from sdcc-ucsim); a bare name is looked up on PATH.
inline constexpr SettingKey kSimulatorPath{"simulator", "Path", "s51"};
/// How long a run in the Simulator window lasts in simulated time, as
/// ParseSimulatedTime reads it; empty: until it is stopped. merrow-cli
/// simulate does not read it (its --for says how long).
inline constexpr SettingKey kSimulatorLimit{"simulator", "Limit", ""};
/// The Simulator window: what its send field adds to a line ("None", "CR",
/// "LF" or "CR LF"), whether a run goes on until stopped ("true") even
/// where [simulator] Limit sets a time, whether a run counts its lines to
/// mark them in the source, and the window's place and size (as Qt saves
/// them, in base64).
inline constexpr SettingKey kSimulatorLineEnd{"simulator window", "LineEnd", "CR"};
inline constexpr SettingKey kSimulatorUntilStopped{"simulator window", "UntilStopped", "false"};
inline constexpr SettingKey kSimulatorMarkCovered{"simulator window", "MarkCovered", "false"};
inline constexpr SettingKey kSimulatorGeometry{"simulator window", "Geometry", ""};
/// The main window's place and size, as the Simulator window's is kept.
inline constexpr SettingKey kWindowGeometry{"window", "Geometry", ""};
/// The projects chosen last, the latest first (File > Open Recent).
inline constexpr SettingKey kRecentProjects[] = {{"recent", "project1", ""},
                                                 {"recent", "project2", ""},
                                                 {"recent", "project3", ""},
                                                 {"recent", "project4", ""},
                                                 {"recent", "project5", ""}};
}  // namespace keys

/// The settings store. It holds only the file's path: every read and every
/// write goes to the file, and every change is written at once.
class Settings {
 public:
  /// The settings file's name.
  static constexpr const char* kFileName = "merrow.ini";

  /// The store on "merrow.ini" in the settings directory (DefaultFilePath,
  /// started from DefaultStartFilePath).
  Settings();
  /// The store on the file at `file_path` (for tests and tools).
  explicit Settings(std::string file_path);

  /// Where the settings are read and written. On POSIX systems
  /// "merrow.ini" in $XDG_CONFIG_HOME when that is an absolute path, else in
  /// $HOME/.config (the home directory from the user database when $HOME is
  /// unset); on Windows "merrow.ini" in %APPDATA%. The directory need not
  /// exist; the first write creates it.
  static std::string DefaultFilePath();
  /// Where DefaultFilePath() is, as a help text names it to a user of this
  /// system: "$XDG_CONFIG_HOME, else ~/.config" or "%APPDATA%".
  static std::string_view DefaultFolderText();
  /// The file read in place of DefaultFilePath() while that does not exist,
  /// and the start of the first write there: on Windows "merrow.ini" in the
  /// Windows directory, where the old profile service kept it (a normal
  /// user cannot write there); none on POSIX systems.
  static std::optional<std::string> DefaultStartFilePath();

  /// The stored value, or the key's default when it is absent.
  std::string Read(const SettingKey& key) const;
  /// The stored value; nothing when it is absent or empty.
  std::optional<std::string> Stored(const SettingKey& key) const;
  /// Stores the value at once; raises Failure("Unable to write to merrow.ini")
  /// when that cannot be done.
  void Write(const SettingKey& key, std::string_view value);

  /// When the settings file exists but cannot be read, the warning line a
  /// front end shows, since every value then is its default; else nothing.
  std::optional<std::string> UnreadableWarning() const;

  const std::string& FilePath() const { return file_.Path(); }

 private:
  ProfileFile file_;
};

// What the stored texts mean, said once for the window and merrow-cli.

/// A flag (kCompilerDebug, kCompilerStop) is on only when it is stored as
/// exactly "true"; any other text is off.
bool StoredFlag(const Settings& settings, const SettingKey& key);
/// The text a flag is stored as.
inline const char* FlagText(bool on) { return on ? "true" : "false"; }

/// True when `path` is the placeholder of the path setting `key`: a path
/// never chosen, which names no file.
inline bool IsPlaceholder(const SettingKey& key, std::string_view path) {
  return path == key.default_value;
}
/// The stored path of `key`; empty while it is the placeholder.
std::string StoredPath(const Settings& settings, const SettingKey& key);

}  // namespace merrow
