/*
 * Builds merrow-cli's help and usage texts as strings and leaves the printing to the caller. The
 * rows come from kCommands and Options(), so a new entry there shows up without a change here,
 * while the usage lines and the prose between the rows are fixed text that must be kept in step by
 * hand. HelpRow lays out every row, so the general help and a command's own help line up.
 */
#include "cli/CommandHelp.h"

#include "cli/CliOptions.h"
#include "cli/CliPlatform.h"
#include "settings/Settings.h"

namespace merrow::cli {
namespace {

/// Where the help's texts begin, after the names in the first column.
constexpr size_t kTextColumn = 23;

/// "  NAME   TEXT" with the text's further lines under its first; the text
/// on a line of its own when the name reaches its column.
std::string HelpRow(const std::string& name, std::string_view text) {
  std::string row = "  " + name;
  const std::string indent(kTextColumn, ' ');
  // At least one space must separate name and text, so a name of up to 20 characters shares the
  // line: "build PROJECT" makes 15 characters with its indent and gets 8 spaces. "locate PROJECT
  // FILE:LINE" makes 26, so its text starts on the next line.
  if (row.size() + 1 > kTextColumn)
    row += "\n" + indent;
  else
    row.append(kTextColumn - row.size(), ' ');
  for (char c : text) {
    row += c;
    // Indents after every line break, so a text should not end in one: the row adds its own.
    if (c == '\n') row += indent;
  }
  return row + "\n";
}

/// "build PROJECT", "locate PROJECT FILE:LINE".
std::string CommandWords(const Command& command) {
  std::string words(command.name);
  for (const Operand& operand : command.operands) {
    words += ' ';
    words += operand.name;
  }
  return words;
}

std::string OptionRow(const Option& option) {
  std::string name(option.name);
  // An empty `value` marks an option that takes none, so its name stands alone.
  if (!option.value.empty()) name += " " + std::string(option.value);
  return HelpRow(name, option.help);
}

}  // namespace

std::string UsageLines() {
  return "usage: merrow-cli [OPTIONS] COMMAND PROJECT\n"
         "       merrow-cli locate PROJECT FILE:LINE\n"
         "       merrow-cli new [--board CHIP] NAME\n"
         "       merrow-cli --help | --version | COMMAND --help\n";
}

std::string GeneralHelp(const std::string& settings_path) {
  std::string help = UsageLines();
  help += "\nCommands, in the order of a build:\n";
  for (const Command& command : kCommands) help += HelpRow(CommandWords(command), command.help);
  help +=
      "\nOptions, before or after the command; they stand in for the settings\n"
      "file for this run only and are never stored (COMMAND --help names the\n"
      "ones a command uses; it refuses the others):\n";
  for (const Option& option : Options()) help += OptionRow(option);
  help += HelpRow("-h, --help", "show this help, then exit");
  help += HelpRow("--version", "show the version, then exit");
  help +=
      "\nPROJECT is the path of the .p80 source. The processing log goes to\n"
      "standard output; messages and failures go to standard error. The tools\n"
      "run in PROJECT's directory and are waited for; each command is shown on\n"
      "standard error first. A compiler or assembler that exits 0 without\n"
      "writing a new .a51 or .lst fails its step.\n"
      "A simulation that ran to the program's end or to its time limit is done.\n"
      "Exit status: 0 done, 1 failed or a problem logged, 2 wrong usage; a\n"
      "tool's own non-zero exit status is passed on.\n";
  help += ToolEndingHelp();
  help +=
      "\nThe tool paths and compiler options come from the settings file that the\n"
      "window keeps, merrow.ini in ";
  help += Settings::DefaultFolderText();
  help += "; here:\n  " + settings_path + "\n";
  return help;
}

std::string CommandHelp(const Command& command) {
  std::string help = "usage: merrow-cli ";
  if (!command.options.empty()) help += "[OPTIONS] ";
  help += CommandWords(command) + "\n\n";
  help += HelpRow(CommandWords(command), command.help);
  help += "\nOptions:\n";
  // The outer loop runs over Options(), so rows keep the general help's order, whatever order the
  // command lists its names in. A listed name that matches no option gives no row.
  for (const Option& option : Options())
    for (std::string_view name : command.options)
      if (name == option.name) help += OptionRow(option);
  help += HelpRow("-h, --help", "show this help, then exit");
  help +=
      "\nmerrow-cli --help tells of every command, the exit status and the\n"
      "settings file.\n";
  return help;
}

std::string HelpPointer(std::string_view command) {
  std::string pointer = "Try 'merrow-cli ";
  // With "build" this gives "Try 'merrow-cli build --help' for more."; with an empty word, "Try
  // 'merrow-cli --help' for more."
  if (!command.empty()) {
    pointer += command;
    pointer += ' ';
  }
  return pointer + "--help' for more.";
}

}  // namespace merrow::cli
