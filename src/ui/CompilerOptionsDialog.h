#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>

#include "project/ToolChain.h"
#include "settings/Settings.h"
#include "ui/Boxes.h"
#include "ui/DoubleClickLabel.h"

namespace merrow {

/// The compiler options dialog ("Tandor Compiler Options"): the three options
/// of the compile command and the compiler's location, which it shows.
/// Shown not modally. OK (Return) stores the options, once the start address
/// is one the compiler takes; Cancel puts back what is stored; the close
/// button and Esc only hide it. Compile reads the controls as they stand,
/// saved or not.
class CompilerOptionsDialog : public QDialog {
 public:
  /// Loads the controls from `settings`, where OK stores them; `boxes` show
  /// what fails; `choose_compiler` is what "Set location" does. All must
  /// outlive the dialog.
  CompilerOptionsDialog(QWidget* parent, Settings& settings, Boxes& boxes,
                        std::function<void()> choose_compiler);

  /// The options as the controls show them now.
  CompilerOptions Options() const;

  /// Hides the dialog, keeping what the controls show (the close button, Esc).
  void reject() override { hide(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ConnectHandlers();

  /// Sets the controls from the settings store.
  void LoadOptions();
  /// Shows the stored compiler's path.
  void ShowCompilerPath();
  void OkClicked();
  void CancelClicked();
  void SetLocationClicked();
  /// Says in the dialog what is wrong with the start address; true when
  /// nothing is.
  bool CheckStartAddress();

  Settings& settings_;
  Boxes& boxes_;
  std::function<void()> choose_compiler_;

  QPushButton* set_location_button_ = nullptr;
  DoubleClickLabel* compiler_path_label_ = nullptr;
  QCheckBox* debug_check_box_ = nullptr;
  QCheckBox* stop_on_error_check_box_ = nullptr;
  QLabel* start_address_label_ = nullptr;
  QLineEdit* start_address_edit_ = nullptr;
  QLabel* problem_label_ = nullptr;
  QPushButton* ok_button_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
};

/// What is wrong with a start address as typed: nothing for four
/// hexadecimal digits ("8000", "c000") or an empty text (no -x address).
std::optional<std::string> StartAddressProblem(const std::string& text);

}  // namespace merrow
