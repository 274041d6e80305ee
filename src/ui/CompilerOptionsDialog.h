#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "project/ToolChain.h"

namespace merrow {

class MainWindow;

/// The compiler options dialog ("Tandor Compiler Options"): the three options
/// of the compile command and the compiler's location. Shown not modally;
/// its close button only hides it. Compile reads the controls as they stand,
/// saved or not.
class CompilerOptionsDialog : public QWidget {
 public:
  /// Loads the controls through the main window's settings store.
  explicit CompilerOptionsDialog(MainWindow& main_window);

  /// The options as the controls show them now.
  CompilerOptions Options() const;

 private:
  void CreateControls();
  void ConnectHandlers();

  void FormCreate();
  void btnOKClick();
  void btnP51compClick();

  MainWindow& main_window_;

  QPushButton* btnP51comp = nullptr;
  QCheckBox* ckbDebug = nullptr;
  QCheckBox* ckbStop = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* edtStart = nullptr;
  QPushButton* btnOK = nullptr;
};

}  // namespace merrow
