#include "ui/CompilerOptionsDialog.h"

#include "ui/Appearance.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

// The client area the controls were laid out in, at 96 dpi.
constexpr int kClientWidth = 253;
constexpr int kClientHeight = 209;

}  // namespace

CompilerOptionsDialog::CompilerOptionsDialog(QWidget* parent, Settings& settings, Boxes& boxes,
                                             std::function<void()> choose_compiler)
    : QWidget(parent, Qt::Dialog),
      settings_(settings),
      boxes_(boxes),
      choose_compiler_(std::move(choose_compiler)) {
  CreateControls();
  ConnectHandlers();
  Guarded(boxes_, [this] { LoadOptions(); });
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
  connect(ok_button_, &QPushButton::clicked, this, GuardedSlot(boxes_, [this] { OkClicked(); }));
  connect(set_location_button_, &QPushButton::clicked, this,
          GuardedSlot(boxes_, [this] { SetLocationClicked(); }));
}

void CompilerOptionsDialog::LoadOptions() {
  debug_check_box_->setChecked(StoredFlag(settings_, keys::kCompilerDebug));
  stop_on_error_check_box_->setChecked(StoredFlag(settings_, keys::kCompilerStop));
  start_address_edit_->setText(ShownText(settings_.Read(keys::kCompilerStart)));
}

CompilerOptions CompilerOptionsDialog::Options() const {
  return {debug_check_box_->isChecked(), stop_on_error_check_box_->isChecked(),
          TextBytes(start_address_edit_->text())};
}

void CompilerOptionsDialog::OkClicked() {
  settings_.Write(keys::kCompilerDebug, FlagText(debug_check_box_->isChecked()));
  settings_.Write(keys::kCompilerStop, FlagText(stop_on_error_check_box_->isChecked()));
  settings_.Write(keys::kCompilerStart, TextBytes(start_address_edit_->text()));
  hide();
}

void CompilerOptionsDialog::SetLocationClicked() { choose_compiler_(); }

}  // namespace merrow
