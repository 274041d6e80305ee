// How a command is shown on Windows: as cmd reads it back, with the command
// line that the program gets.

#include "common/SystemTextWin32.h"
#include "tools/CommandText.h"
#include "tools/ProgramStartWin32.h"

namespace merrow {
namespace {

/// A word as cmd reads it back: in double quotes when it holds a blank or
/// a character that cmd reads as its own.
std::string CmdWord(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"&|<>^(),;=%") == std::string::npos) return word;
  return "\"" + word + "\"";
}

}  // namespace

std::string CommandText(const LaunchPlan& plan) {
  std::string text = plan.directory.empty() ? "" : "cd /d " + CmdWord(plan.directory) + " && ";
  // set "NAME=value" keeps every character of the value, "%" aside.
  for (const std::string& entry : plan.environment) text += "set \"" + entry + "\" && ";
  return text + Utf8(CommandLineOf(plan.argv));
}

}  // namespace merrow
