#include "ui/AboutBox.h"

#include "ui/Appearance.h"

namespace merrow {
namespace {

constexpr int kClientWidth = 298;
constexpr int kClientHeight = 225;

QLabel* Text(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = Place<QLabel>(parent, name, left, top, 0, 13);
  label->setText(text);
  label->adjustSize();
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
  CreateControls();
  connect(OKButton, &QPushButton::clicked, this, &AboutBox::OKButtonClick);
}

void AboutBox::CreateControls() {
  setObjectName("AboutBox");
  setWindowTitle("About");
  setFont(DesignFont());
  setFixedSize(kClientWidth, kClientHeight);

  // A lowered outer bevel around a raised inner one.
  Panel1 = Place<QFrame>(this, "Panel1", 8, 8, 281, 181);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* inner = Place<QFrame>(Panel1, "Panel1Inner", 1, 1, 279, 179);
  inner->setFrameStyle(QFrame::Panel | QFrame::Raised);

  ProgramIcon = Place<QLabel>(inner, "ProgramIcon", 8, 8, 48, 48);
  ProgramIcon->setPixmap(ApplicationIcon().pixmap(48));
  ProductName = Text(inner, "ProductName", "Pascal for 8051", 72, 12);
  QFont bold = ProductName->font();
  bold.setBold(true);
  ProductName->setFont(bold);
  ProductName->adjustSize();
  Version = Text(inner, "Version", "Merrow version " MERROW_VERSION, 72, 34);
  Copyright = Text(inner, "Copyright", "Made by the Merrow developers", 8, 72);
  Comments = Text(inner, "Comments", "Strings, inline assembler and character literals", 8, 92);
  Comments->setWordWrap(true);

  Memo1 = Place<QPlainTextEdit>(inner, "Memo1", 8, 116, 263, 55);
  Memo1->setReadOnly(true);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setFrameStyle(QFrame::NoFrame);
  Memo1->viewport()->setAutoFillBackground(false);
  Memo1->setPlainText(
      "The Tandor Pascal compiler is not part of this program. Obtain its package from its "
      "publisher, then locate it in the compiler options.");

  OKButton = PlaceButton(this, "OKButton", "OK", 119, 196, 75, 25);
  OKButton->setDefault(true);  // Enter presses it
}

void AboutBox::OKButtonClick() { hide(); }

}  // namespace merrow
