/*
 * Builds the main window first, because both dialogs need it when they are constructed, and
 * attaches them to it last.
 */
#include "ui/StartUp.h"

namespace merrow {

Windows CreateWindows(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes) {
  Windows windows;
  windows.main_window = std::make_unique<MainWindow>(open_dialog, launcher, boxes);
  MainWindow* main_window = windows.main_window.get();
  // The captured pointer stays good after the return: moving a unique_ptr leaves its object in
  // place.
  windows.options_dialog = new CompilerOptionsDialog(
      main_window, main_window->Store(), boxes, [main_window] { main_window->ChooseCompiler(); });
  windows.about_box = new AboutBox(windows.main_window.get());
  windows.main_window->AttachDialogs(*windows.options_dialog, *windows.about_box);
  return windows;
}

}  // namespace merrow
