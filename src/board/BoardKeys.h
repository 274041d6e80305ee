#pragma once

#include <cstddef>
#include <iterator>

#include "settings/Settings.h"

namespace merrow {

/// What a board says.
enum class BoardItem { kChip, kClock, kCodeSize, kProgrammerCommand, kProgrammerPort };

/// Where each level keeps one item of the board: the merrow-cli option that
/// gives it for one run, its key in the project's board file, and its key in
/// the settings store with the default.
struct BoardKey {
  BoardItem item;
  const char* option;
  const char* section;
  const char* key;
  const SettingKey& setting;
};

/// The board's items. A project's board file holds them as
///   [board]       Chip=AT89S52  Clock=11.0592MHz  CodeSize=8K
///   [programmer]  Command=s51dude -p s52 -u %f  Port=/dev/ttyUSB0
/// and merrow.ini the same for projects without one; CodeSize keeps its
/// older place there, [memory].
inline constexpr BoardKey kBoardKeys[] = {
    {BoardItem::kChip, "--chip", "board", "Chip", keys::kBoardChip},
    {BoardItem::kClock, "--clock", "board", "Clock", keys::kBoardClock},
    {BoardItem::kCodeSize, "--code-size", "board", "CodeSize", keys::kCodeSize},
    {BoardItem::kProgrammerCommand, "--programmer", "programmer", "Command",
     keys::kProgrammerCommand},
    {BoardItem::kProgrammerPort, "--port", "programmer", "Port", keys::kProgrammerPort},
};
inline constexpr std::size_t kBoardKeyCount = std::size(kBoardKeys);

/// True when each item's key stands at the item's own place, as KeyOf
/// takes it.
constexpr bool KeysInItemOrder() {
  for (std::size_t index = 0; index < kBoardKeyCount; ++index)
    if (static_cast<std::size_t>(kBoardKeys[index].item) != index) return false;
  return true;
}
static_assert(KeysInItemOrder(), "kBoardKeys must list the items in BoardItem's order");
static_assert(kBoardKeyCount == static_cast<std::size_t>(BoardItem::kProgrammerPort) + 1,
              "kBoardKeys must have a key for every BoardItem");

/// The key of `item`.
constexpr const BoardKey& KeyOf(BoardItem item) {
  return kBoardKeys[static_cast<std::size_t>(item)];
}

}  // namespace merrow
