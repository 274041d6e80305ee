#pragma once

#include <QLabel>

namespace merrow {

/// A label that reports a double-click, as the path labels act on one. It
/// takes the keyboard focus too (Tab reaches it), and Return, Enter or Space
/// on it act as a double-click. A text wider than the label is drawn cut in
/// the middle with "…"; text() keeps it whole, and the tooltip (the label's
/// hint) then shows it under the hint.
class DoubleClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit DoubleClickLabel(QWidget* parent = nullptr);

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override { emit doubleClicked(); }
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  /// True when the text does not fit the label's width.
  bool Cut() const;
};

}  // namespace merrow
