#pragma once

#include <map>
#include <optional>
#include <string>

#include "board/BoardKeys.h"
#include "board/Chip.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace merrow {

/// Where a board value came from, in the order they count.
enum class BoardSource { kOption, kBoardFile, kSettings, kDefault };
inline constexpr BoardSource kGivingSources[] = {BoardSource::kOption, BoardSource::kBoardFile,
                                                 BoardSource::kSettings};

/// One value of the board and where it came from.
struct BoardValue {
  std::string text;
  BoardSource source = BoardSource::kDefault;
  /// As a message names the place: the option ("--chip"), the board file's
  /// or the settings file's path; empty for the default.
  std::string where;

  /// Where it came from, as a message says it after the value: "given with
  /// --chip", "in /home/ann/demo/demo.board".
  std::string Place() const {
    return (source == BoardSource::kOption ? "given with " : "in ") + where;
  }
  /// The value as a message echoes it: whole when it is short, else its
  /// beginning and its length, so that a runaway value (megabytes on one
  /// line) does not bury the message.
  std::string Shown() const;
};

/// Values the command line gives for one run.
using BoardOptions = std::map<BoardItem, std::string>;

/// The board a project runs on: the command line's options, the project's
/// board file NAME.board beside its source, and the settings store, asked in
/// that order for each item; an empty value counts as not given. A project
/// without a board file runs on what the settings store says, as before
/// there were board files.
class Board {
 public:
  Board(const std::string& project_path, Settings settings, BoardOptions options = {});

  /// The path of the project's board file, which need not exist.
  static std::string FilePathOf(const std::string& project_path);

  /// The value that holds for `item`: the first source that gives it, else
  /// the settings key's default. Raises when the board file exists but
  /// cannot be read: a board that silently did not count could put a
  /// program on the wrong chip.
  BoardValue Value(BoardItem item) const;
  /// What `source` alone gives for `item`; nothing when it gives none (and
  /// always for kDefault).
  std::optional<BoardValue> ValueAt(BoardItem item, BoardSource source) const;

  /// The chip the board names; nullptr when no source names one. Raises a
  /// failure naming the place and the known chips for a name the table
  /// does not have.
  const Chip* ChosenChip() const;
  /// The chip that `value` names; raises as ChosenChip does.
  static const Chip& ChipOf(const BoardValue& value);

  const ProfileFile& File() const { return file_; }

 private:
  ProfileFile file_;
  Settings settings_;
  BoardOptions options_;
};

/// Stores `value` for `item` in the project's board file, creating it when
/// missing; every other line of the file stays as it was. Raises
/// Failure("Unable to write to NAME.board") when that cannot be done.
void WriteBoardValue(const std::string& project_path, BoardItem item, const std::string& value);

}  // namespace merrow
