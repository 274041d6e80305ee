#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardKeys.h"
#include "cli/Commands.h"

namespace merrow::cli {

struct Option;

/// Takes an option's values, in the order given (a flag's are empty), into
/// the arguments; the problem when a value is wrong.
using TakeValues = std::optional<std::string> (*)(const Option& option,
                                                  const std::vector<std::string>& values,
                                                  CliArgs& args);

/// An option: its name, the value that follows it, where that goes, and
/// what the help says of it.
struct Option {
  std::string_view name;
  /// What the value is, as the help names it ("PATH"); empty for a flag.
  std::string_view value;
  TakeValues take;
  /// The help's text for it, its lines joined by "\n".
  std::string_view help;
  /// For a board option: the item it gives.
  BoardItem item = BoardItem::kChip;
};

/// Every option, in the order the help lists them and their values are
/// checked: merrow-cli's own, then one for each item of the board's key
/// table.
std::span<const Option> Options();

/// The option of that name ("--chip"); nullptr when there is none.
const Option* FindOption(std::string_view name);

}  // namespace merrow::cli
