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
  Guarded(main_window_.MessageBoxes(), [this] { FormCreate(); });
}

void CompilerOptionsDialog::CreateControls() {
  setObjectName("Form2");
  setWindowTitle("Tandor Compiler Options");
  setFont(DesignFont());
  setFixedSize(kClientWidth, kClientHeight);
  move(264, 162);

  btnP51comp = PlaceButton(this, "btnP51comp", "Set location of Tandor Compiler", 32, 16, 185, 21);
  ckbDebug = Place<QCheckBox>(this, "ckbDebug", 24, 56, 181, 25);
  ckbDebug->setText("Include Debug Information");
  ckbStop = Place<QCheckBox>(this, "ckbStop", 24, 96, 177, 25);
  ckbStop->setText("Stop compilation after 1st error");
  Label1 = Place<QLabel>(this, "Label1", 24, 136, 152, 13);
  Label1->setText("External memory Start Address : ");
  Label1->adjustSize();  // sized to its text, as a label is
  edtStart = Place<QLineEdit>(this, "edtStart", 188, 132, 49, 21);
  btnOK = PlaceButton(this, "btnOK", "&OK", 100, 176, 61, 25);
}

void CompilerOptionsDialog::ConnectHandlers() {
  Boxes& boxes = main_window_.MessageBoxes();
  connect(btnOK, &QPushButton::clicked, this, GuardedSlot(boxes, [this] { btnOKClick(); }));
  connect(btnP51comp, &QPushButton::clicked, this,
          GuardedSlot(boxes, [this] { btnP51compClick(); }));
}

void CompilerOptionsDialog::FormCreate() {
  Settings& settings = main_window_.Store();
  LoadCheckBox(ckbDebug, settings.Read(keys::kCompilerDebug));
  LoadCheckBox(ckbStop, settings.Read(keys::kCompilerStop));
  edtStart->setText(ShownText(settings.Read(keys::kCompilerStart)));
}

CompilerOptions CompilerOptionsDialog::Options() const {
  return {ckbDebug->isChecked(), ckbStop->isChecked(), TextBytes(edtStart->text())};
}

void CompilerOptionsDialog::btnOKClick() {
  Settings& settings = main_window_.Store();
  settings.Write(keys::kCompilerDebug, StoredText(ckbDebug));
  settings.Write(keys::kCompilerStop, StoredText(ckbStop));
  settings.Write(keys::kCompilerStart, TextBytes(edtStart->text()));
  hide();
}

void CompilerOptionsDialog::btnP51compClick() { main_window_.ChooseCompiler(); }

}  // namespace merrow
