#pragma once

#include <memory>

#include "ui/AboutBox.h"
#include "ui/CompilerOptionsDialog.h"
#include "ui/MainWindow.h"

namespace merrow {

/// The program's three windows. The options dialog and the About box belong
/// to the main window and live as long as it does.
struct Windows {
  std::unique_ptr<MainWindow> main_window;
  CompilerOptionsDialog* options_dialog = nullptr;
  AboutBox* about_box = nullptr;
};

/// Creates the windows in the start-up order, all hidden: the main window
/// (which loads the paths), then the options dialog (which loads through the
/// main window's settings store), then the About box.
Windows CreateWindows(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes);

}  // namespace merrow
