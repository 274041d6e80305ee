#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace merrow {

/// The About box: the program's icon, name, version and maker, and where
/// the compiler package comes from. Shown not modally; OK and the close
/// button hide it.
class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* owner);

 private:
  void CreateControls();
  void OKButtonClick();

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* OKButton = nullptr;
};

}  // namespace merrow
