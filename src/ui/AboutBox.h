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
  void OkClicked();

  QFrame* outer_frame_ = nullptr;
  QLabel* program_icon_ = nullptr;
  QLabel* program_name_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* maker_ = nullptr;
  QLabel* description_ = nullptr;
  QPlainTextEdit* compiler_note_ = nullptr;
  QPushButton* ok_button_ = nullptr;
};

}  // namespace merrow
