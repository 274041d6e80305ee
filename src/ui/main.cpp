// merrow: the window front end.

#include <QApplication>
#include <clocale>

#include "common/ProcessSetUp.h"
#include "tools/LaunchFile.h"
#include "ui/Appearance.h"
#include "ui/Boxes.h"
#include "ui/CommandLineProject.h"
#include "ui/DesktopLauncher.h"
#include "ui/FileOpenDialog.h"
#include "ui/InfoOptions.h"
#include "ui/StartUp.h"

int main(int argc, char** argv) {
  // Before anything opens a file: a closed standard descriptor must not
  // become one of the window's files.
  merrow::SetUpProcess();
  if (std::optional<int> status = merrow::AnswerInfoOptions(argc, argv)) return *status;
  QApplication app(argc, argv);
  merrow::UseDesignAppearance();
  // Dialogs take the program icon too, and the desktop shows the window
  // under its menu entry.
  QApplication::setWindowIcon(merrow::ApplicationIcon());
  QGuiApplication::setDesktopFileName(MERROW_APP_ID);
  // After QApplication, which sets the locale itself: the date and time
  // texts follow the user's locale.
  std::setlocale(LC_TIME, "");

  merrow::QtFileOpenDialog open_dialog;
  merrow::DesktopLauncher launcher;
  merrow::DialogBoxes boxes;
  merrow::Windows windows = merrow::CreateWindows(open_dialog, launcher, boxes);
  // A project named on the command line is taken as if chosen in the file
  // dialog.
  if (std::optional<std::string> project = merrow::CommandLineProject(argc, argv))
    merrow::Guarded(boxes, [&] { windows.main_window->OpenProject(*project); });
  windows.main_window->show();
  return app.exec();
}
