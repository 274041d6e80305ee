/*
 * Builds both boxes through one helper, so that they differ in their icon alone, and shows them
 * modally on request.
 */
#include "ui/Boxes.h"

#include "ui/TextBridge.h"

namespace merrow {
namespace {

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const std::string& text) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(kProgramTitle);
  box->setIcon(icon);
  box->setTextFormat(Qt::PlainText);  // paths may hold "<" and "&"
  box->setText(ShownText(text));
  box->setStandardButtons(QMessageBox::Ok);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text) {
  return MakeBox(QMessageBox::NoIcon, text);
}

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& text) {
  return MakeBox(QMessageBox::Critical, text);
}

// exec() returns when the box is closed; the temporary pointer lives until the end of the
// statement and then deletes the box.
void DialogBoxes::ShowMessage(const std::string& text) { MakeMessageBox(text)->exec(); }

void DialogBoxes::ShowError(const std::string& text) { MakeErrorBox(text)->exec(); }

}  // namespace merrow
