#include "ui/StartUp.h"

namespace merrow {

Windows CreateWindows(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes) {
  Windows windows;
  windows.main_window = std::make_unique<MainWindow>(open_dialog, launcher, boxes);
  windows.options_dialog = new CompilerOptionsDialog(*windows.main_window);
  windows.about_box = new AboutBox(windows.main_window.get());
  windows.main_window->AttachDialogs(*windows.options_dialog, *windows.about_box);
  return windows;
}

}  // namespace merrow
