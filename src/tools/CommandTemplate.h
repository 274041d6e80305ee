#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// A placeholder of a command the user writes ("%f") and its value.
struct Placeholder {
  char letter;
  std::string value;
};

/// The program and arguments of a command the user writes ("gedit +%l %f",
/// "stcgal -p %p %f"): the command split at blanks first, then each
/// placeholder's value put in wherever an argument holds "%" and its letter,
/// so that a value with blanks in it stays within its argument. Any other
/// "%" stays as it is. Empty for a command of blanks only.
std::vector<std::string> FilledCommand(std::string_view command,
                                       std::initializer_list<Placeholder> placeholders);

/// True when the command holds "%" and `letter`.
bool UsesPlaceholder(std::string_view command, char letter);

}  // namespace merrow
