/*
 * Draws port pins as a grid of lamps and reports which pin the user picks. The owner passes in the
 * levels and the outside pulls, and a changed value asks for a repaint. A click or Space only
 * calls the stored callback; the lamps follow when the owner calls ShowLevels or ShowOutside.
 * LampRect gives the lamp positions for drawing, clicks and tooltips alike, and mouse and keyboard
 * share one current pin.
 */
#include "ui/PortLamps.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace merrow {
namespace {

constexpr int kLamp = 16;          // a lamp's diameter
constexpr int kPitch = 22;         // from one lamp to the next
constexpr int kLabelWidth = 30;    // "P0" before a row
constexpr int kHeaderHeight = 16;  // the bit numbers over the rows

}  // namespace

PortLamps::PortLamps(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setMouseTracking(false);
  // Focus comes by click as well as by Tab; without it the arrow keys and Space would not arrive.
  setFocusPolicy(Qt::StrongFocus);
}

QSize PortLamps::sizeHint() const { return {kLabelWidth + 8 * kPitch, kHeaderHeight + 4 * kPitch}; }

QRect PortLamps::LampRect(int port, int bit) const {
  // Bit 7 is column 0. P1.3 is in column 4, so its x is 30 + 4 * 22 + 3 = 121 and its y is 16 + 22
  // + 3 = 41.
  int column = 7 - bit;
  return {kLabelWidth + column * kPitch + (kPitch - kLamp) / 2,
          kHeaderHeight + port * kPitch + (kPitch - kLamp) / 2, kLamp, kLamp};
}

void PortLamps::ShowLevels(const std::array<std::optional<std::uint8_t>, 4>& levels) {
  if (levels == levels_) return;
  levels_ = levels;
  update();
}

void PortLamps::ShowOutside(const std::array<std::uint8_t, 4>& outside) {
  if (outside == outside_) return;
  outside_ = outside;
  update();
}

void PortLamps::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colours = palette();
  painter.setPen(colours.color(QPalette::WindowText));
  for (int bit = 0; bit < 8; ++bit) {
    QRect lamp = LampRect(0, bit);
    painter.drawText(QRect(lamp.left() - 4, 0, lamp.width() + 8, kHeaderHeight), Qt::AlignCenter,
                     QString::number(bit));
  }
  const QColor lit(255, 64, 32);
  const QColor dark(90, 20, 10);
  const QColor unknown = colours.color(QPalette::Mid);
  const QColor ring = colours.color(QPalette::Highlight);
  for (int port = 0; port < 4; ++port) {
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(QRect(0, kHeaderHeight + port * kPitch, kLabelWidth, kPitch),
                     Qt::AlignVCenter | Qt::AlignLeft, QString("P%1").arg(port));
    for (int bit = 0; bit < 8; ++bit) {
      QRect lamp = LampRect(port, bit);
      // The unknown case comes first, since an empty optional must not be read. With a level of
      // 0xFE, bit 0 is dark and the other seven are lit.
      QColor fill = !levels_[port] ? unknown : (*levels_[port] >> bit & 1) ? lit : dark;
      painter.setPen(QPen(colours.color(QPalette::Shadow), 1));
      painter.setBrush(fill);
      painter.drawEllipse(lamp);
      // A 0 bit means pulled: 0xF7 puts a ring on bit 3 alone.
      if (!(outside_[port] >> bit & 1)) {
        painter.setPen(QPen(ring, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(lamp.adjusted(-2, -2, 2, 2));
      }
    }
  }
  if (hasFocus()) {
    painter.setPen(QPen(colours.color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(LampRect(current_port_, current_bit_).adjusted(-3, -3, 3, 3));
  }
}

// Each lamp answers up to 3 pixels outside its edge: 16 + 6 = 22 is the pitch, so neighbouring
// areas meet without overlapping and at most one pin matches. P1.3 comes back as 11, which callers
// split with / 8 and % 8.
int PortLamps::PinAt(QPoint point) const {
  for (int port = 0; port < 4; ++port)
    for (int bit = 0; bit < 8; ++bit)
      if (LampRect(port, bit).adjusted(-3, -3, 3, 3).contains(point)) return port * 8 + bit;
  return -1;
}

QString PortLamps::ToolTipAt(QPoint point) const {
  int pin = PinAt(point);
  if (pin < 0) return {};
  int port = pin / 8, bit = pin % 8;
  QString text = QString("P%1.%2: ").arg(port).arg(bit);
  if (!levels_[port])
    text += "not known yet";
  else
    text += (*levels_[port] >> bit & 1) ? "lit, at 1" : "dark, at 0";
  text += (outside_[port] >> bit & 1) ? ". Click (or Space) to pull it low from outside"
                                      : ", pulled low from outside. Click (or Space) to let go";
  return text;
}

bool PortLamps::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  QString text = ToolTipAt(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    // An ignored tooltip event can go on to the parent widget.
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

void PortLamps::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      // The lamp to the left is the higher bit. Movement stops at the edges and does not wrap
      // round.
      current_bit_ = std::min(current_bit_ + 1, 7);
      break;
    case Qt::Key_Right:
      current_bit_ = std::max(current_bit_ - 1, 0);
      break;
    case Qt::Key_Up:
      current_port_ = std::max(current_port_ - 1, 0);
      break;
    case Qt::Key_Down:
      current_port_ = std::min(current_port_ + 1, 3);
      break;
    case Qt::Key_Space:
      if (clicked_) clicked_(current_port_, current_bit_);
      // The frame has not moved, so no repaint is asked for here.
      return;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  update();
}

void PortLamps::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !clicked_) return;
  int pin = PinAt(event->position().toPoint());
  if (pin < 0) return;
  // The frame moves before the callback runs, so the arrow keys go on from the clicked lamp.
  current_port_ = pin / 8;
  current_bit_ = pin % 8;
  update();
  clicked_(current_port_, current_bit_);
}

}  // namespace merrow
