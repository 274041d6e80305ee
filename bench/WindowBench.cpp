// merrow-window-bench: times the window's Pre-Process button on a source,
// offscreen: from the click to the log shown with its last line in view,
// as a user waits for it. Prints the seconds and the log's length.
//
// usage: QT_QPA_PLATFORM=offscreen merrow-window-bench FILE.p80
// The window's settings go to a temporary folder of its own.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/Appearance.h"
#include "ui/FileOpenDialog.h"
#include "ui/LogModel.h"
#include "ui/StartUp.h"

namespace {

/// Boxes that print what they would show, so that the bench never waits.
class PrintedBoxes : public merrow::Boxes {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: merrow-window-bench FILE.p80\n");
    return 2;
  }
  QApplication app(argc, argv);
  merrow::UseDesignAppearance();
  QTemporaryDir settings;
  ::setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
  merrow::QtFileOpenDialog open_dialog;
  merrow::SystemLauncher launcher;
  PrintedBoxes boxes;
  merrow::Windows windows = merrow::CreateWindows(open_dialog, launcher, boxes);
  windows.main_window->OpenProject(argv[1]);
  windows.main_window->show();
  QApplication::processEvents();

  auto* button = windows.main_window->findChild<QPushButton*>("preProcessButton");
  QElapsedTimer timer;
  timer.start();
  button->click();
  QApplication::processEvents();  // the queued scroll and the repaint
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  std::printf("%.3f s, %zu log lines\n", seconds, windows.main_window->Log().Lines().size());
  return 0;
}
