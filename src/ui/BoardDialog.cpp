/*
 * Edits the chip, crystal and programmer of a board: Load() fills the fields, accept() checks them
 * and Choice() reads them back. Choosing a chip lists the presets anew, choosing a preset
 * overwrites the command and port, and typing a command moves the preset box to the matching
 * entry. The preset box is only a view of the command: Choice() does not return it, so what the
 * two text fields hold is what counts.
 */
#include "ui/BoardDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "board/Chip.h"
#include "board/ProgrammerPresets.h"
#include "simulator/SimulatorUnits.h"
#include "ui/Appearance.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

constexpr const char* kNoChip = "Not set";
constexpr const char* kCustomCommand = "Custom command";
/// The preset box's data for Custom command; a preset's is its index in
/// kProgrammerPresets.
constexpr int kCustomPreset = -1;
/// Crystals that 8051 boards carry; any other frequency can be typed.
constexpr const char* kCrystals[] = {"11.0592MHz", "12MHz", "22.1184MHz", "24MHz", "33MHz"};

QString Shown(std::string_view text) { return ShownText(text); }

}  // namespace

BoardDialog::BoardDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("boardDialog");
  setWindowTitle("Board");
  setFont(DesignFont());

  file_label_ = new QLabel(this);
  file_label_->setObjectName("boardFileLabel");

  chip_box_ = new QComboBox(this);
  chip_box_->setObjectName("chipBox");
  chip_box_->addItem(kNoChip);
  for (const Chip& chip : kChips) chip_box_->addItem(Shown(chip.name));
  memory_label_ = new QLabel(this);
  memory_label_->setObjectName("chipMemoryLabel");
  memory_label_->setWordWrap(true);  // the longest, with XRAM, takes two lines
  auto* chip_row = new QHBoxLayout;
  chip_row->addWidget(chip_box_);
  chip_row->addWidget(memory_label_, 1);

  clock_box_ = new QComboBox(this);
  clock_box_->setObjectName("clockBox");
  clock_box_->setEditable(true);
  for (const char* crystal : kCrystals) clock_box_->addItem(crystal);

  preset_box_ = new QComboBox(this);
  preset_box_->setObjectName("programmerPresetBox");
  ListPresets(nullptr);
  command_edit_ = new QLineEdit(this);
  command_edit_->setObjectName("programmerCommandEdit");
  command_edit_->setMinimumWidth(260);
  port_edit_ = new QLineEdit(this);
  port_edit_->setObjectName("programmerPortEdit");
  auto* hint =
      new QLabel("%f is the program (NAME.hex), %b its binary image (NAME.bin), %p the port", this);
  problem_label_ = new QLabel(this);
  problem_label_->setObjectName("boardProblemLabel");
  problem_label_->setStyleSheet("color: #b00020");
  problem_label_->hide();

  // Each label's letter takes the keyboard to its field; none is OK's or
  // Cancel's.
  auto* form = new QFormLayout;
  auto* chip_label = new QLabel("C&hip:", this);
  chip_label->setBuddy(chip_box_);
  form->addRow(chip_label, chip_row);
  form->addRow("C&rystal:", clock_box_);
  form->addRow("&Programmer:", preset_box_);
  form->addRow("Co&mmand:", command_edit_);
  form->addRow("Por&t:", port_edit_);
  form->addRow("", hint);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("boardButtons");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file_label_);
  layout->addLayout(form);
  layout->addWidget(problem_label_);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // This signal also fires when code changes the index, but not when the index stays the same,
  // which is why Load() calls ChipChosen() itself.
  connect(chip_box_, &QComboBox::currentIndexChanged, this, &BoardDialog::ChipChosen);
  // Unlike currentIndexChanged, activated comes only from the user's choice, so refilling the box
  // or matching a preset never overwrites the command and port.
  connect(preset_box_, &QComboBox::activated, this, &BoardDialog::PresetChosen);
  // textEdited is not sent for setText(), so a preset that fills the field does not start a match
  // in return.
  connect(command_edit_, &QLineEdit::textEdited, this, &BoardDialog::MatchPreset);
}

void BoardDialog::Load(const std::string& board_file_path, const BoardChoice& choice) {
  file_label_->setText("Saved in " + ShownText(board_file_path));
  const Chip* chip = FindChip(choice.chip);
  // Row 0 is "Not set"; a chip name that the table does not know ends there too.
  chip_box_->setCurrentIndex(chip ? chip_box_->findText(Shown(chip->name)) : 0);
  ChipChosen();
  clock_box_->setCurrentText(ShownText(choice.clock));
  command_edit_->setText(ShownText(choice.command));
  port_edit_->setText(ShownText(choice.port));
  // ChipChosen() above matched against the command left from before, so the match is made again
  // now that the new one is in the field.
  MatchPreset();
  problem_label_->hide();
  unfit_preset_said_.reset();
  // Each time it opens, the keyboard starts at the top field.
  chip_box_->setFocus();
}

void BoardDialog::accept() {
  std::string clock = Choice().clock;
  // An empty crystal is accepted and means that none is given. Choice() has already trimmed the
  // text, so blanks alone count as empty.
  if (!clock.empty() && !ParseClockFrequency(clock)) {
    problem_label_->setText(
        ShownText("The crystal is " + std::string(kClockFrequencyForms) + ", not " + clock));
    problem_label_->show();
    clock_box_->setFocus();
    return;
  }
  // A preset made for another chip would program this one as that one. Said
  // once: OK again keeps it, as a user may know better.
  if (std::optional<std::string> unfit = UnfitPresetProblem();
      unfit && unfit != unfit_preset_said_) {
    problem_label_->setText(ShownText(*unfit));
    problem_label_->show();
    unfit_preset_said_ = unfit;
    preset_box_->setFocus();
    return;
  }
  QDialog::accept();
}

// Goes by the entry selected in the preset box, so Custom command, which has no preset, never
// raises a problem, and neither does a board without a chip.
std::optional<std::string> BoardDialog::UnfitPresetProblem() const {
  const ProgrammerPreset* preset = PresetAt(preset_box_->currentIndex());
  const Chip* chip = FindChip(TextBytes(chip_box_->currentText()));
  if (!preset || !chip || PresetFits(*preset, *chip)) return std::nullopt;
  return "The programmer " + std::string(preset->label) + " is for the " +
         FittingChipsText(*preset) + ", not the " + std::string(chip->name) +
         ": choose the chip's own, or OK again to keep it";
}

BoardChoice BoardDialog::Choice() const {
  BoardChoice choice;
  // Row 0 is the "Not set" entry, whose caption must not be stored as a chip's name.
  if (chip_box_->currentIndex() > 0) choice.chip = TextBytes(chip_box_->currentText());
  choice.clock = TextBytes(clock_box_->currentText().trimmed());
  choice.command = TextBytes(command_edit_->text().trimmed());
  choice.port = TextBytes(port_edit_->text().trimmed());
  return choice;
}

void BoardDialog::ChipChosen() {
  const Chip* chip = FindChip(TextBytes(chip_box_->currentText()));
  memory_label_->setText(chip ? ShownText(ChipMemoryText(*chip))
                              : "program memory as CodeSize says (64K unless set)");
  ListPresets(chip);
  MatchPreset();
}

// Each entry carries its index in the preset table, since its row changes with the chip. With four
// presets of which 1 and 3 fit, rows 0 and 1 hold 1 and 3, row 2 holds -1 for Custom command, row
// 3 is the separator, and rows 4 and 5 hold 0 and 2.
void BoardDialog::ListPresets(const Chip* chip) {
  QSignalBlocker quiet(preset_box_);
  preset_box_->clear();
  for (size_t i = 0; i < std::size(kProgrammerPresets); ++i)
    if (!chip || PresetFits(kProgrammerPresets[i], *chip))
      preset_box_->addItem(Shown(kProgrammerPresets[i].label), static_cast<int>(i));
  preset_box_->addItem(kCustomCommand, kCustomPreset);
  if (!chip) return;
  // The others stay at hand for a board the table does not foresee, marked.
  preset_box_->insertSeparator(preset_box_->count());
  for (size_t i = 0; i < std::size(kProgrammerPresets); ++i)
    if (!PresetFits(kProgrammerPresets[i], *chip))
      preset_box_->addItem(ShownText(std::string(kProgrammerPresets[i].label) + " (not for the " +
                                     std::string(chip->name) + ")"),
                           static_cast<int>(i));
}

const ProgrammerPreset* BoardDialog::PresetAt(int box_index) const {
  QVariant data = preset_box_->itemData(box_index);
  // The separator and a box index of -1 have no data. Without the isValid() test toInt() would
  // give 0 for them, which is the first preset.
  int index = data.isValid() ? data.toInt() : kCustomPreset;
  if (index < 0 || index >= static_cast<int>(std::size(kProgrammerPresets))) return nullptr;
  return &kProgrammerPresets[index];
}

void BoardDialog::PresetChosen(int box_index) {
  const ProgrammerPreset* preset = PresetAt(box_index);
  // Custom command leaves both fields as they are, as a start for the user's own text.
  if (!preset) return;
  command_edit_->setText(Shown(preset->command));
  port_edit_->setText(Shown(preset->port));
}

// Only the command is looked up; the port plays no part, so changing the port keeps the preset
// selected.
void BoardDialog::MatchPreset() {
  const ProgrammerPreset* preset = FindPreset(TextBytes(command_edit_->text().trimmed()));
  // FindPreset() must return a pointer into kProgrammerPresets, as the subtraction turns it into
  // the table index.
  int index = preset ? static_cast<int>(preset - kProgrammerPresets) : kCustomPreset;
  QSignalBlocker quiet(preset_box_);
  // The lookup is by data, not by row. It finds an entry for any index, because ListPresets() puts
  // every preset in one of its two groups and adds Custom command each time.
  preset_box_->setCurrentIndex(preset_box_->findData(index));
}

}  // namespace merrow
