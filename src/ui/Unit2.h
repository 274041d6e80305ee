#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "project/ToolChain.h"

namespace merrow {

class TForm1;

/// The compiler options dialog ("Tandor Compiler Options"): the three options
/// of the compile command and the compiler's location. Shown not modally;
/// its close button only hides it. Compile reads the controls as they stand,
/// saved or not.
class TForm2 : public QWidget {
 public:
  /// Loads the controls through the main window's settings store.
  explicit TForm2(TForm1& form1);

  /// The options as the controls show them now.
  CompilerOptions Options() const;

 private:
  void CreateControls();
  void ConnectHandlers();

  void FormCreate();
  void btnOKClick();
  void btnP51compClick();

  TForm1& form1_;

  QPushButton* btnP51comp = nullptr;
  QCheckBox* ckbDebug = nullptr;
  QCheckBox* ckbStop = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* edtStart = nullptr;
  QPushButton* btnOK = nullptr;
};

}  // namespace merrow
