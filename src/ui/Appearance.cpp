#include "ui/Appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QScreen>
#include <QToolTip>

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

namespace {

/// The platform's style, with dialog buttons as plain as the windows' own.
class PlainButtonsStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

void UseDesignAppearance() {
  QApplication::setStyle(new PlainButtonsStyle);
  QApplication::setFont(DesignFont());
  QToolTip::setFont(DesignFont());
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
