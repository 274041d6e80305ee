#pragma once

#include <QLabel>

namespace merrow {

/// A label that reports a double-click, as the path labels act on one.
class DoubleClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override { emit doubleClicked(); }
};

}  // namespace merrow
