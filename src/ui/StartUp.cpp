#include "ui/StartUp.h"

namespace merrow {

Windows CreateWindows(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes) {
  Windows windows;
  windows.Form1 = std::make_unique<TForm1>(open_dialog, launcher, boxes);
  windows.Form2 = new TForm2(*windows.Form1);
  windows.AboutBox = new TAboutBox(windows.Form1.get());
  windows.Form1->AttachDialogs(*windows.Form2, *windows.AboutBox);
  return windows;
}

}  // namespace merrow
