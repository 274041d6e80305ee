#include "tools/EditorCommand.h"

#include "tools/CommandTemplate.h"

namespace merrow {

std::vector<std::string> EditorArguments(std::string_view command, const std::string& file,
                                         std::uint32_t line) {
  return FilledCommand(command, {{'f', file}, {'l', std::to_string(line)}});
}

}  // namespace merrow
