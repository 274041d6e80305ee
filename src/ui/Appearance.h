#pragma once

#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace merrow {

/// The font the windows were designed with, 8 points at 96 dpi; Linux
/// machines rarely have it, so the nearest installed sans-serif of similar
/// width stands in. Sized in
/// pixels so that text keeps to the controls' pixel geometry at any dpi.
QFont DesignFont();

/// The program's icon, drawn at `size` pixels: an 8051 chip.
QPixmap ProgramPixmap(int size);

/// Places a window in the middle of its screen.
void CentreOnScreen(QWidget& window);

}  // namespace merrow

namespace merrow {

/// Makes a control of kind `Control` on `parent`, named for tests and placed
/// at its designed pixel geometry.
template <typename Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

/// Makes a push button with `caption` ("&" marks its shortcut key).
QPushButton* PlaceButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                         int width, int height);

}  // namespace merrow
