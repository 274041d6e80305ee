/*
 * Draws a label's text cut to its width and lets the keyboard stand in for a double-click.
 * Painting and the tooltip both measure the whole text() when they are asked, so a resize or a new
 * text leaves no stored state to refresh.
 */
#include "ui/DoubleClickLabel.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

namespace merrow {

DoubleClickLabel::DoubleClickLabel(QWidget* parent) : QLabel(parent) {
  // A plain QLabel takes no focus, and keyPressEvent would then get no keys.
  setFocusPolicy(Qt::StrongFocus);
}

void DoubleClickLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit doubleClicked();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

bool DoubleClickLabel::Cut() const {
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void DoubleClickLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

bool DoubleClickLabel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QLabel::event(event);
  // A text 300 pixels wide gets the second line in a label of 200 pixels, but not in one of
  // exactly 300.
  QString tip = Cut() ? toolTip() + "\n" + text() : toolTip();
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
  return true;
}

}  // namespace merrow
