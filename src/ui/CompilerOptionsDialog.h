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

  /// Sets the controls from the settings store.
  void LoadOptions();
  void OkClicked();
  void SetLocationClicked();

  MainWindow& main_window_;

  QPushButton* set_location_button_ = nullptr;
  QCheckBox* debug_check_box_ = nullptr;
  QCheckBox* stop_on_error_check_box_ = nullptr;
  QLabel* start_address_label_ = nullptr;
  QLineEdit* start_address_edit_ = nullptr;
  QPushButton* ok_button_ = nullptr;
};

}  // namespace merrow
