#include "ui/Appearance.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace merrow {

QFont DesignFont() {
  // Only fonts that are really installed: fontconfig answers for any name
  // with its default sans, which is wider than the design allows for.
  static const QStringList installed = QFontDatabase::families();
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Liberation Sans",
                             "Arimo", "DejaVu Sans Condensed"}) {
    if (installed.contains(family)) {
      font.setFamily(family);
      break;
    }
  }
  font.setPixelSize(11);
  return font;
}

QIcon ApplicationIcon() {
  QIcon icon;
  icon.addFile(":/icons/48.png");
  icon.addFile(":/icons/256.png");
  return icon;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                         int width, int height) {
  auto* button = Place<QPushButton>(parent, name, left, top, width, height);
  button->setText(caption);
  return button;
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace merrow
