#include "board/ProgrammerPresets.h"

#include "common/FileSystem.h"
#include "common/InstallHints.h"
#include "common/TextRules.h"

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

/// The file name of the command's first word, split at this system's
/// directory separators and without the ".exe" of a Windows program:
/// "stcgal" for "/home/ann/.local/bin/stcgal -P stc89 ...", and on Windows
/// for "C:\\Python312\\Scripts\\stcgal.exe -P stc89 ...".
std::string ProgramName(std::string_view command) {
  size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  command.remove_prefix(start);
  std::string name = NamePart(std::string(command.substr(0, command.find_first_of(" \t"))));
  if (name.size() > 4 && LowerCase(std::string_view(name).substr(name.size() - 4)) == ".exe")
    name.resize(name.size() - 4);
  return name;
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
  const std::string name = ProgramName(command);
  for (const ProgrammerProgram& program : kProgrammerPrograms)
    if (program.name == name)
      return program.install.empty() ? DebianInstallHint(name) : std::string(program.install);
  return std::nullopt;
}

}  // namespace merrow
