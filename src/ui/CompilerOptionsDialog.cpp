/*
 * Shows the stored compile options in controls and writes them back on OK. The constructor creates
 * the controls, connects them and then loads the settings, in that order, since each step uses
 * what the one before made. From then on the controls hold the working state: Options() reads them
 * directly, and only OkClicked() writes them to the settings. The compiler's path is different: it
 * is read from the settings each time it is shown and never kept here.
 */
#include "ui/CompilerOptionsDialog.h"

#include "ui/Appearance.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

// The client area: wide enough for the whole title, the compiler's path
// under the button, and the two buttons at the bottom.
constexpr int kClientWidth = 330;
constexpr int kClientHeight = 240;

}  // namespace

// Length and digits must both be right, and nothing is trimmed: "C000" passes, while "80", "08000"
// and " 8000" are refused.
std::optional<std::string> StartAddressProblem(const std::string& text) {
  if (text.empty()) return std::nullopt;
  bool hex = text.size() == 4;
  for (char c : text)
    hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
  if (hex) return std::nullopt;
  return "The start address is four hexadecimal digits, such as 8000, or empty; not '" + text +
         "'.";
}

CompilerOptionsDialog::CompilerOptionsDialog(QWidget* parent, Settings& settings, Boxes& boxes,
                                             std::function<void()> choose_compiler)
    : QDialog(parent),
      settings_(settings),
      boxes_(boxes),
      choose_compiler_(std::move(choose_compiler)) {
  CreateControls();
  ConnectHandlers();
  // Guarded, so that a setting that fails to load is reported in a box and the dialog is still
  // constructed.
  Guarded(boxes_, [this] { LoadOptions(); });
}

void CompilerOptionsDialog::CreateControls() {
  setObjectName("compilerOptionsDialog");
  setWindowTitle("Tandor Compiler Options");
  setFont(DesignFont());
  setFixedSize(kClientWidth, kClientHeight);
  move(264, 162);

  set_location_button_ =
      PlaceButton(this, "setLocationButton", "Set location of Tandor Compiler", 16, 12, 200, 23);
  compiler_path_label_ = Place<DoubleClickLabel>(this, "compilerPathLabel", 16, 40, 298, 15);
  compiler_path_label_->setToolTip("The compiler that Compile starts");
  compiler_path_label_->setFocusPolicy(Qt::NoFocus);
  debug_check_box_ = Place<QCheckBox>(this, "debugCheckBox", 16, 66, 298, 22);
  debug_check_box_->setText("Include Debug Information");
  stop_on_error_check_box_ = Place<QCheckBox>(this, "stopOnErrorCheckBox", 16, 94, 298, 22);
  stop_on_error_check_box_->setText("Stop compilation after 1st error");
  start_address_label_ = Place<QLabel>(this, "startAddressLabel", 16, 128, 170, 15);
  start_address_label_->setText("External memory Start Address : ");
  start_address_edit_ = Place<QLineEdit>(this, "startAddressEdit", 196, 125, 60, 21);
  start_address_label_->setBuddy(start_address_edit_);
  problem_label_ = Place<QLabel>(this, "startAddressProblem", 16, 152, 298, 40);
  problem_label_->setWordWrap(true);
  problem_label_->setStyleSheet("color: #b00000");
  ok_button_ = PlaceButton(this, "okButton", "&OK", 158, 204, 75, 25);
  ok_button_->setDefault(true);  // Return presses it
  cancel_button_ = PlaceButton(this, "cancelButton", "Cancel", 239, 204, 75, 25);
}

void CompilerOptionsDialog::ConnectHandlers() {
  connect(ok_button_, &QPushButton::clicked, this, GuardedSlot(boxes_, [this] { OkClicked(); }));
  connect(cancel_button_, &QPushButton::clicked, this,
          GuardedSlot(boxes_, [this] { CancelClicked(); }));
  connect(set_location_button_, &QPushButton::clicked, this,
          GuardedSlot(boxes_, [this] { SetLocationClicked(); }));
  // Said as the address is typed; cleared once it is right.
  connect(start_address_edit_, &QLineEdit::textEdited, this, [this] {
    // Checks again only while a problem is on show, so a half-typed "80" is not reported before OK
    // has been tried.
    if (!problem_label_->text().isEmpty()) CheckStartAddress();
  });
}

// The path may have changed while the dialog was hidden, so it is read again. The options are not
// reloaded here: edits that were neither stored nor cancelled are still there on the next opening.
void CompilerOptionsDialog::showEvent(QShowEvent* event) {
  ShowCompilerPath();
  QDialog::showEvent(event);
}

void CompilerOptionsDialog::LoadOptions() {
  debug_check_box_->setChecked(StoredFlag(settings_, keys::kCompilerDebug));
  stop_on_error_check_box_->setChecked(StoredFlag(settings_, keys::kCompilerStop));
  start_address_edit_->setText(ShownText(settings_.Read(keys::kCompilerStart)));
  // setText() does not send textEdited, so an old problem would stay beside the reloaded address
  // if it were not cleared here.
  problem_label_->clear();
  ShowCompilerPath();
}

void CompilerOptionsDialog::ShowCompilerPath() {
  // The main window's placeholder asks for a double-click, which does nothing here.
  std::string path = StoredPath(settings_, keys::kCompilerPath);
  compiler_path_label_->setText(
      ShownText("Compiler : " + (path.empty() ? "none chosen yet" : path)));
}

// The address is given as typed, without the check that OK makes.
CompilerOptions CompilerOptionsDialog::Options() const {
  return {debug_check_box_->isChecked(), stop_on_error_check_box_->isChecked(),
          TextBytes(start_address_edit_->text())};
}

bool CompilerOptionsDialog::CheckStartAddress() {
  std::optional<std::string> problem = StartAddressProblem(TextBytes(start_address_edit_->text()));
  problem_label_->setText(problem ? ShownText(*problem) : QString());
  return !problem;
}

void CompilerOptionsDialog::OkClicked() {
  // The check comes before the first write, so a wrong address leaves all three stored options
  // untouched.
  if (!CheckStartAddress()) {
    start_address_edit_->setFocus();
    return;
  }
  settings_.Write(keys::kCompilerDebug, FlagText(debug_check_box_->isChecked()));
  settings_.Write(keys::kCompilerStop, FlagText(stop_on_error_check_box_->isChecked()));
  settings_.Write(keys::kCompilerStart, TextBytes(start_address_edit_->text()));
  // Hiding comes last: if a write throws, the guard around this handler shows the error and the
  // dialog stays open with the user's values.
  hide();
}

void CompilerOptionsDialog::CancelClicked() {
  // The dialog is reused, so without this reload the discarded edits would show again at the next
  // opening and Options() would return them.
  LoadOptions();
  hide();
}

void CompilerOptionsDialog::SetLocationClicked() {
  choose_compiler_();
  // The callback returns nothing, so the path is read back from the settings; if no other compiler
  // was stored, the label stays the same.
  ShowCompilerPath();
}

}  // namespace merrow
