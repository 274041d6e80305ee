#include "board/ProgrammerPresets.h"

#include "common/InstallHints.h"

namespace merrow {
namespace {

/// The programs of the presets and how a user gets each: Debian's
/// packages (none on Windows), or the author's package for the Python and
/// Go tools, which Debian does not have.
struct ProgrammerProgram {
  std::string_view name;
  std::string_view install;  // empty: Debian's package of that name
};

constexpr ProgrammerProgram kProgrammerPrograms[] = {
    {"s51dude", ""},
    {"avrdude", ""},
    {"stcgal", "pip install stcgal"},
    {"nuvoprog", "go install, from its Go source"},
    {"ch55xtool", "pip install ch55xtool"},
};

/// The file name of the command's first word: "stcgal" for
/// "/home/ann/.local/bin/stcgal -P stc89 ...".
std::string_view ProgramName(std::string_view command) {
  size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  command.remove_prefix(start);
  command = command.substr(0, command.find_first_of(" \t"));
  size_t slash = command.find_last_of('/');
  return slash == std::string_view::npos ? command : command.substr(slash + 1);
}

}  // namespace

bool PresetFits(const ProgrammerPreset& preset, const Chip& chip) {
  std::string_view chips = preset.chips;
  while (!chips.empty()) {
    size_t blank = chips.find(' ');
    if (chips.substr(0, blank) == chip.name) return true;
    chips = blank == std::string_view::npos ? std::string_view() : chips.substr(blank + 1);
  }
  return false;
}

std::string FittingChipsText(const ProgrammerPreset& preset) {
  std::string text(preset.chips);
  for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 4))
    text.replace(blank, 1, " or ");
  return text;
}

const ProgrammerPreset* FindPreset(std::string_view command) {
  for (const ProgrammerPreset& preset : kProgrammerPresets)
    if (preset.command == command) return &preset;
  return nullptr;
}

std::optional<std::string> HowToInstall(std::string_view command) {
  std::string_view name = ProgramName(command);
  for (const ProgrammerProgram& program : kProgrammerPrograms)
    if (program.name == name)
      return program.install.empty() ? DebianInstallHint(name) : std::string(program.install);
  return std::nullopt;
}

}  // namespace merrow
