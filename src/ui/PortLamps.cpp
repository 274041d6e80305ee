#include "ui/PortLamps.h"

#include <QMouseEvent>
#include <QPainter>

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
}

QSize PortLamps::sizeHint() const { return {kLabelWidth + 8 * kPitch, kHeaderHeight + 4 * kPitch}; }

QRect PortLamps::LampRect(int port, int bit) const {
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
      QColor fill = !levels_[port] ? unknown : (*levels_[port] >> bit & 1) ? lit : dark;
      painter.setPen(QPen(colours.color(QPalette::Shadow), 1));
      painter.setBrush(fill);
      painter.drawEllipse(lamp);
      if (!(outside_[port] >> bit & 1)) {
        painter.setPen(QPen(ring, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(lamp.adjusted(-2, -2, 2, 2));
      }
    }
  }
}

void PortLamps::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !clicked_) return;
  for (int port = 0; port < 4; ++port)
    for (int bit = 0; bit < 8; ++bit)
      if (LampRect(port, bit).adjusted(-3, -3, 3, 3).contains(event->position().toPoint())) {
        clicked_(port, bit);
        return;
      }
}

}  // namespace merrow
