#pragma once

#include <memory>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace merrow {

/// The program's three windows. The options dialog and the About box belong
/// to the main window and live as long as it does.
struct Windows {
  std::unique_ptr<TForm1> Form1;
  TForm2* Form2 = nullptr;
  TAboutBox* AboutBox = nullptr;
};

/// Creates the windows in the start-up order, all hidden: the main window
/// (which loads the paths), then the options dialog (which loads through the
/// main window's settings store), then the About box.
Windows CreateWindows(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes);

}  // namespace merrow
