#include <string_view>

#include "tools/CommandText.h"

namespace merrow {
namespace {

/// A word as a POSIX shell reads it back: quoted when it holds anything
/// beyond the characters that need no quoting.
std::string ShellWord(std::string_view word) {
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@%_+=:,./-";
  if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos)
    return std::string(word);
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string CommandText(const LaunchPlan& plan) {
  std::string text = plan.directory.empty() ? "" : "cd " + ShellWord(plan.directory) + " && ";
  for (const std::string& entry : plan.environment) {
    size_t equals = entry.find('=');
    text += entry.substr(0, equals + 1);
    text += ShellWord(entry.substr(equals + 1));
    text += ' ';
  }
  for (size_t i = 0; i < plan.argv.size(); ++i) {
    if (i) text += ' ';
    text += ShellWord(plan.argv[i]);
  }
  return text;
}

}  // namespace merrow
