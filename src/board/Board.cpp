/*
 * Looks up board values across the given options, the project's board file and the stored
 * settings, with a default behind them. Value asks ValueAt about one source at a time and keeps
 * the first answer, which carries its source and place for use in messages.
 */
#include "board/Board.h"

#include "common/Failure.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"

namespace merrow {

Board::Board(const std::string& project_path, Settings settings, BoardOptions options)
    : file_(FilePathOf(project_path)),
      settings_(std::move(settings)),
      options_(std::move(options)) {}

std::string BoardValue::Shown() const {
  // A 100-byte text is shown as its first 40 bytes followed by "... (100 bytes)".
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return text;
  return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Board::FilePathOf(const std::string& project_path) {
  return ProjectFiles(project_path).Path(ext::kBoard);
}

std::optional<BoardValue> Board::ValueAt(BoardItem item, BoardSource source) const {
  const BoardKey& key = KeyOf(item);
  std::optional<std::string> text;
  std::string where;
  switch (source) {
    case BoardSource::kOption:
      if (auto given = options_.find(item); given != options_.end()) text = given->second;
      where = key.option;
      break;
    case BoardSource::kBoardFile:
      // An unreadable board file is a failure, not an absent value, so the lookup does not slip
      // past it to another source.
      if (file_.Unreadable())
        throw Failure(kFileAccessDenied, "The board file cannot be read", file_.Path());
      text = file_.ReadString(key.section, key.key, "");
      where = file_.Path();
      break;
    case BoardSource::kSettings:
      text = settings_.Stored(key.setting);
      where = settings_.FilePath();
      break;
    case BoardSource::kDefault:
      break;
  }
  // Empty text counts as not given, so a key left blank in the board file lets the next source
  // answer.
  if (!text || text->empty()) return std::nullopt;
  return BoardValue{*text, source, where};
}

BoardValue Board::Value(BoardItem item) const {
  for (BoardSource source : kGivingSources)
    if (std::optional<BoardValue> value = ValueAt(item, source)) return *value;
  return BoardValue{KeyOf(item).setting.default_value, BoardSource::kDefault, ""};
}

const Chip& Board::ChipOf(const BoardValue& value) {
  if (const Chip* chip = FindChip(value.text)) return *chip;
  throw Failure("Unknown chip " + value.Shown() + " " + value.Place() + "; the known chips are " +
                KnownChipNames());
}

// Null means that no source names a chip and only the default applies; a named but unknown chip
// throws in ChipOf.
const Chip* Board::ChosenChip() const {
  BoardValue value = Value(BoardItem::kChip);
  if (value.source == BoardSource::kDefault) return nullptr;
  return &ChipOf(value);
}

void WriteBoardValue(const std::string& project_path, BoardItem item, const std::string& value) {
  const BoardKey& key = KeyOf(item);
  ProfileFile(Board::FilePathOf(project_path)).WriteString(key.section, key.key, value);
}

}  // namespace merrow
