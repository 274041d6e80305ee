#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "project/ToolChain.h"
#include "settings/Settings.h"
#include "ui/Boxes.h"

namespace merrow {

/// The compiler options dialog ("Tandor Compiler Options"): the three options
/// of the compile command and the compiler's location. Shown not modally;
/// its close button only hides it. Compile reads the controls as they stand,
/// saved or not.
class CompilerOptionsDialog : public QWidget {
 public:
  /// Loads the controls from `settings`, where OK stores them; `boxes` show
  /// what fails; `choose_compiler` is what "Set location" does. All must
  /// outlive the dialog.
  CompilerOptionsDialog(QWidget* parent, Settings& settings, Boxes& boxes,
                        std::function<void()> choose_compiler);

  /// The options as the controls show them now.
  CompilerOptions Options() const;

 private:
  void CreateControls();
  void ConnectHandlers();

  /// Sets the controls from the settings store.
  void LoadOptions();
  void OkClicked();
  void SetLocationClicked();

  Settings& settings_;
  Boxes& boxes_;
  std::function<void()> choose_compiler_;

  QPushButton* set_location_button_ = nullptr;
  QCheckBox* debug_check_box_ = nullptr;
  QCheckBox* stop_on_error_check_box_ = nullptr;
  QLabel* start_address_label_ = nullptr;
  QLineEdit* start_address_edit_ = nullptr;
  QPushButton* ok_button_ = nullptr;
};

}  // namespace merrow
