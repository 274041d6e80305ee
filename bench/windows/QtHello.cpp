// qt-hello.exe: the smallest Qt Widgets program, a window with a label,
// built with the same static Qt as merrow.exe; bench/window-start-windows
// times the window's start against this one's.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("Hello");
  label.setWindowTitle("Qt hello");
  label.resize(300, 200);
  label.show();
  return app.exec();
}
