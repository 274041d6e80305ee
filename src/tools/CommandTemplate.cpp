/*
 * Splits the command into arguments before any value goes in, so a value with blanks cannot add an
 * argument. Each argument is then scanned once, left to right, and rebuilt in a separate string.
 */
#include "tools/CommandTemplate.h"

#include "tools/LaunchFile.h"

namespace merrow {
namespace {

const Placeholder* Find(std::initializer_list<Placeholder> placeholders, char letter) {
  for (const Placeholder& placeholder : placeholders)
    if (placeholder.letter == letter) return &placeholder;
  return nullptr;
}

}  // namespace

std::vector<std::string> FilledCommand(std::string_view command,
                                       std::initializer_list<Placeholder> placeholders) {
  std::vector<std::string> arguments = SplitParameters(command);
  for (std::string& argument : arguments) {
    std::string filled;
    for (size_t i = 0; i < argument.size(); ++i) {
      // A "%" at the very end has no letter after it and is copied as it is.
      const Placeholder* placeholder = argument[i] == '%' && i + 1 < argument.size()
                                           ? Find(placeholders, argument[i + 1])
                                           : nullptr;
      if (placeholder) {
        filled += placeholder->value;
        // Steps over the letter. The value is not scanned again, so a file named "a%l" keeps its
        // "%l".
        ++i;
      } else {
        filled += argument[i];
      }
    }
    argument = std::move(filled);
  }
  return arguments;
}

bool UsesPlaceholder(std::string_view command, char letter) {
  const char mark[] = {'%', letter};
  return command.find(std::string_view(mark, 2)) != std::string_view::npos;
}

}  // namespace merrow
