#include "ui/CompilerOptionsDialog.h"

#include "settings/Settings.h"
#include "ui/Appearance.h"
#include "ui/Boxes.h"
#include "ui/MainWindow.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

// The client area the controls were laid out in, at 96 dpi.
constexpr int kClientWidth = 253;
constexpr int kClientHeight = 209;

/// A stored option's effect on its box: exactly "true" checks it, exactly
/// "false" unchecks it, and any other value leaves it as designed.
void LoadCheckBox(QCheckBox* box, const std::string& stored) {
  if (stored == "true") box->setChecked(true);
  if (stored == "false") box->setChecked(false);
}

const char* StoredText(const QCheckBox* box) { return box->isChecked() ? "true" : "false"; }

}  // namespace

CompilerOptionsDialog::CompilerOptionsDialog(MainWindow& main_window)
    : QWidget(&main_window, Qt::Dialog), main_window_(main_window) {
  CreateControls();
  ConnectHandlers();
  Guarded(main_window_.MessageBoxes(), [this] { LoadOptions(); });
}

void CompilerOptionsDialog::CreateControls() {
  setObjectName("compilerOptionsDialog");
  setWindowTitle("Tandor Compiler Options");
  setFont(DesignFont());
  setFixedSize(kClientWidth, kClientHeight);
  move(264, 162);

  set_location_button_ =
      PlaceButton(this, "setLocationButton", "Set location of Tandor Compiler", 32, 16, 185, 21);
  debug_check_box_ = Place<QCheckBox>(this, "debugCheckBox", 24, 56, 181, 25);
  debug_check_box_->setText("Include Debug Information");
  stop_on_error_check_box_ = Place<QCheckBox>(this, "stopOnErrorCheckBox", 24, 96, 177, 25);
  stop_on_error_check_box_->setText("Stop compilation after 1st error");
  start_address_label_ = Place<QLabel>(this, "startAddressLabel", 24, 136, 152, 13);
  start_address_label_->setText("External memory Start Address : ");
  start_address_label_->adjustSize();  // sized to its text, as a label is
  start_address_edit_ = Place<QLineEdit>(this, "startAddressEdit", 188, 132, 49, 21);
  ok_button_ = PlaceButton(this, "okButton", "&OK", 100, 176, 61, 25);
}

void CompilerOptionsDialog::ConnectHandlers() {
  Boxes& boxes = main_window_.MessageBoxes();
  connect(ok_button_, &QPushButton::clicked, this, GuardedSlot(boxes, [this] { OkClicked(); }));
  connect(set_location_button_, &QPushButton::clicked, this,
          GuardedSlot(boxes, [this] { SetLocationClicked(); }));
}

void CompilerOptionsDialog::LoadOptions() {
  Settings& settings = main_window_.Store();
  LoadCheckBox(debug_check_box_, settings.Read(keys::kCompilerDebug));
  LoadCheckBox(stop_on_error_check_box_, settings.Read(keys::kCompilerStop));
  start_address_edit_->setText(ShownText(settings.Read(keys::kCompilerStart)));
}

CompilerOptions CompilerOptionsDialog::Options() const {
  return {debug_check_box_->isChecked(), stop_on_error_check_box_->isChecked(),
          TextBytes(start_address_edit_->text())};
}

void CompilerOptionsDialog::OkClicked() {
  Settings& settings = main_window_.Store();
  settings.Write(keys::kCompilerDebug, StoredText(debug_check_box_));
  settings.Write(keys::kCompilerStop, StoredText(stop_on_error_check_box_));
  settings.Write(keys::kCompilerStart, TextBytes(start_address_edit_->text()));
  hide();
}

void CompilerOptionsDialog::SetLocationClicked() { main_window_.ChooseCompiler(); }

}  // namespace merrow
