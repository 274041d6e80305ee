/*
 * Builds a fixed-size dialog once, in the constructor, and only hides it when OK is clicked, so
 * the same object can be shown again. CreateControls() places the controls at pixel positions
 * inside two nested frames. It must run before the connect call, which needs the button it makes.
 */
#include "ui/AboutBox.h"

#include "ui/Appearance.h"

namespace merrow {
namespace {

constexpr int kClientWidth = 298;
constexpr int kClientHeight = 225;

// Width 0 is a placeholder: adjustSize() then fits the label to its text, so callers give only the
// top left corner.
QLabel* Text(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = Place<QLabel>(parent, name, left, top, 0, 13);
  label->setText(text);
  label->adjustSize();
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
  CreateControls();
  connect(ok_button_, &QPushButton::clicked, this, &AboutBox::OkClicked);
}

void AboutBox::CreateControls() {
  setObjectName("aboutBox");
  setWindowTitle("About");
  setFont(DesignFont());
  setFixedSize(kClientWidth, kClientHeight);

  // A lowered outer bevel around a raised inner one.
  outer_frame_ = Place<QFrame>(this, "outerFrame", 8, 8, 281, 181);
  outer_frame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The outer frame is the parent, so 1, 1 counts from its corner: 279 by 179 leaves a one-pixel
  // rim on each side within 281 by 181.
  auto* inner = Place<QFrame>(outer_frame_, "innerFrame", 1, 1, 279, 179);
  inner->setFrameStyle(QFrame::Panel | QFrame::Raised);

  program_icon_ = Place<QLabel>(inner, "programIcon", 8, 8, 48, 48);
  program_icon_->setPixmap(ApplicationIcon().pixmap(48));
  program_name_ = Text(inner, "programName", "Pascal for 8051", 72, 12);
  QFont bold = program_name_->font();
  bold.setBold(true);
  program_name_->setFont(bold);
  // The first fit was made for the regular weight; bold text is usually wider and would be cut
  // off.
  program_name_->adjustSize();
  version_ = Text(inner, "version", "Merrow version " MERROW_VERSION, 72, 34);
  maker_ = Text(inner, "maker", "Made by the Merrow developers", 8, 72);
  description_ =
      Text(inner, "description", "Strings, inline assembler and character literals", 8, 92);
  description_->setWordWrap(true);

  compiler_note_ = Place<QPlainTextEdit>(inner, "compilerNote", 8, 116, 263, 55);
  compiler_note_->setReadOnly(true);
  compiler_note_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  compiler_note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  compiler_note_->setFrameStyle(QFrame::NoFrame);
  compiler_note_->viewport()->setAutoFillBackground(false);
  // Its text starts where the labels' above it do.
  compiler_note_->document()->setDocumentMargin(0);
  compiler_note_->setPlainText(
      "The Tandor Pascal compiler is not part of this program. Obtain its package from its "
      "publisher, then locate it in the compiler options.");

  ok_button_ = PlaceButton(this, "okButton", "OK", 119, 196, 75, 25);
  ok_button_->setDefault(true);  // Enter presses it
}

void AboutBox::OkClicked() { hide(); }

}  // namespace merrow
