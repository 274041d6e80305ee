#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>

#include "board/Chip.h"
#include "board/ProgrammerPresets.h"

namespace merrow {

/// What the Board dialog shows and gives back: the board file's texts.
struct BoardChoice {
  std::string chip;  // a name of the chip table, or empty for none
  std::string clock;
  std::string command;
  std::string port;

  bool operator==(const BoardChoice&) const = default;
};

/// Build > Board...: the chip from the chip table with its memory beside it,
/// the crystal, and the programmer, where a preset fills the command and the
/// port, both editable. The window writes what is accepted to the project's
/// board file.
class BoardDialog : public QDialog {
 public:
  explicit BoardDialog(QWidget* parent);

  /// Shows `choice`, for the board file at `board_file_path`.
  void Load(const std::string& board_file_path, const BoardChoice& choice);
  BoardChoice Choice() const;

  /// Closes the dialog, accepted, unless the crystal is neither empty nor a
  /// frequency: then it says so under the fields and stays open. A preset
  /// made for another chip than the chosen one is said the same way, once:
  /// OK again accepts it.
  void accept() override;

 private:
  /// What is wrong when the chosen preset is for another chip; else nothing.
  std::optional<std::string> UnfitPresetProblem() const;
  void ChipChosen();
  /// Fills the preset box: the presets that fit `chip` (all when it is
  /// nullptr), Custom command, then the others marked as not for it.
  void ListPresets(const Chip* chip);
  /// The preset at `box_index` of the box; nullptr for Custom command.
  const ProgrammerPreset* PresetAt(int box_index) const;
  void PresetChosen(int box_index);
  /// The preset whose command and port stand in the fields, else Custom.
  void MatchPreset();

  QLabel* file_label_ = nullptr;
  QComboBox* chip_box_ = nullptr;
  QLabel* memory_label_ = nullptr;
  QComboBox* clock_box_ = nullptr;
  QComboBox* preset_box_ = nullptr;
  QLineEdit* command_edit_ = nullptr;
  QLineEdit* port_edit_ = nullptr;
  QLabel* problem_label_ = nullptr;
  /// The unfit preset's problem said since the dialog was loaded.
  std::optional<std::string> unfit_preset_said_;
};

}  // namespace merrow
