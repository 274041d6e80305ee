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
/// What the program has beyond the chip is drawn past the bar's end, in
/// the warning colour, with its rows and problems in the tooltip.
class MemoryBar : public QWidget {
 public:
  explicit MemoryBar(QWidget* parent);

  void ShowMap(const MemoryMap& map);

  static QColor KindColour(MemoryKind kind);
  static QColor ProblemColour();

  /// Where the chip's memory is drawn, 0000 at its left edge.
  QRect ChipRect() const;
  /// Where what lies beyond the chip is drawn; empty when nothing does.
  QRect BeyondRect() const;
  /// The tooltip at `point`: what each range drawn there is; empty for none.
  QString TipAt(const QPoint& point) const;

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
  std::vector<Segment> Segments() const;

  MemoryMap map_;
};

}  // namespace merrow
