#include "tools/EditorCommand.h"

#include "tools/LaunchFile.h"

namespace merrow {

std::vector<std::string> EditorArguments(std::string_view command, const std::string& file,
                                         std::uint32_t line) {
  std::vector<std::string> arguments = SplitParameters(command);
  const std::string line_text = std::to_string(line);
  for (std::string& argument : arguments) {
    std::string filled;
    for (size_t i = 0; i < argument.size(); ++i) {
      if (argument[i] == '%' && i + 1 < argument.size() &&
          (argument[i + 1] == 'f' || argument[i + 1] == 'l')) {
        filled += argument[i + 1] == 'f' ? file : line_text;
        ++i;
      } else {
        filled += argument[i];
      }
    }
    argument = std::move(filled);
  }
  return arguments;
}

}  // namespace merrow
