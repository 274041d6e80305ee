#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "memory/MemoryMap.h"

namespace merrow {

/// The chip's program memory from 0000 to its size as one horizontal bar:
/// code, the string table and free space in their own colours, each range
/// labelled with its addresses where the label fits and in a tooltip
/// wherever the mouse rests; the ranges of problems in a warning colour.
class MemoryBar : public QWidget {
 public:
  explicit MemoryBar(QWidget* parent);

  void ShowMap(const MemoryMap& map);

  static QColor KindColour(MemoryKind kind);
  static QColor ProblemColour();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  /// A stretch of the bar as it is drawn.
  struct Segment {
    QRect rect;
    QColor colour;
    QString label;  // the addresses
    QString tip;    // what it is, and any problem about it
  };
  QRect BarRect() const;
  std::vector<Segment> Segments() const;

  MemoryMap map_;
};

}  // namespace merrow
