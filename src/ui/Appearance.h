#pragma once

#include <QFont>
#include <QIcon>
#include <QPushButton>
#include <QWidget>

namespace merrow {

/// The font the windows were designed with, 8 points at 96 dpi; Linux
/// machines rarely have it, so the nearest installed sans-serif of similar
/// width stands in. Sized in
/// pixels so that text keeps to the controls' pixel geometry at any dpi.
QFont DesignFont();

/// Gives the whole program one look: the design font for every window,
/// dialog, menu, tooltip and box, and dialog buttons without icons. Called
/// once, right after the application is made.
void UseDesignAppearance();

/// The program's icon, the one its desktop entry shows: an 8051 chip, in the
/// 48 and 256 pixel renderings of the SVG in data/.
QIcon ApplicationIcon();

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
