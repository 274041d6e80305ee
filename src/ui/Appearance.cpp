#include "ui/Appearance.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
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

QPixmap ProgramPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xB0, 0xB0, 0xB0));
  for (int pin = 0; pin < 5; ++pin) {  // the pins on both sides of the package
    painter.drawRect(QRectF(2, 5 + pin * 5, 5, 2.5));
    painter.drawRect(QRectF(25, 5 + pin * 5, 5, 2.5));
  }
  painter.setBrush(QColor(0x20, 0x28, 0x38));
  painter.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
  painter.setBrush(QColor(0x60, 0x68, 0x78));
  painter.drawEllipse(QRectF(14, 3.5, 4, 4));  // the notch that marks pin 1
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(10);
  painter.setFont(font);
  painter.setPen(QColor(0xF0, 0xC0, 0x40));
  painter.drawText(QRectF(6, 8, 20, 22), Qt::AlignCenter, "51");
  return pixmap;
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
