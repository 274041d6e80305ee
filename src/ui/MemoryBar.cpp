/*
 * Draws a memory map to scale as a bar and explains it in tooltips. ShowMap stores the map and
 * asks for a repaint; nothing derived from it is kept. Painting and tooltips both rebuild the same
 * list of coloured stretches from that map and the current width, so what the mouse finds matches
 * what is drawn. The list's order matters: free space, used ranges, problems, then what lies past
 * the chip, each painted over the ones before it.
 */
#include "ui/MemoryBar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "common/TextRules.h"
#include "memory/MapText.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

constexpr int kBarHeight = 34;
constexpr int kMargin = 4;
// What lies beyond the chip: a stretch of its own past the bar's end.
constexpr int kBeyondWidth = 56;
constexpr int kBeyondGap = 6;

/// Black or white, whichever reads better on `fill`.
QColor TextOn(const QColor& fill) { return fill.lightness() > 140 ? Qt::black : Qt::white; }

}  // namespace

MemoryBar::MemoryBar(QWidget* parent) : QWidget(parent) {
  // Three text lines are reserved though two are drawn, the scale and the key: the third covers
  // the gaps above them.
  setMinimumHeight(kBarHeight + 3 * fontMetrics().height() + 2 * kMargin);
  setMouseTracking(true);
}

QColor MemoryBar::KindColour(MemoryKind kind) {
  switch (kind) {
    case MemoryKind::kCode:
      return {0x2f, 0x5f, 0xa8};  // blue
    case MemoryKind::kStringTable:
      return {0x3c, 0x9a, 0x4a};  // green
    case MemoryKind::kFree:
      return {0xe4, 0xe4, 0xe4};  // pale grey
  }
  return Qt::gray;
}

QColor MemoryBar::ProblemColour() { return {0xd4, 0x20, 0x20}; }

void MemoryBar::ShowMap(const MemoryMap& map) {
  map_ = map;
  update();
}

QRect MemoryBar::ChipRect() const {
  // The bar gives up room for the second box only when something lies beyond: at a width of 600 it
  // gets 592 pixels, or 530 with the box. The max keeps a very narrow widget from giving it a
  // width of zero or less.
  int beyond = map_.beyond > 0 ? kBeyondWidth + kBeyondGap : 0;
  return {kMargin, kMargin, std::max(1, width() - 2 * kMargin - beyond), kBarHeight};
}

QRect MemoryBar::BeyondRect() const {
  if (map_.beyond == 0) return {};
  return {ChipRect().right() + 1 + kBeyondGap, kMargin, kBeyondWidth, kBarHeight};
}

std::vector<MemoryBar::Segment> MemoryBar::Segments() const {
  std::vector<Segment> segments;
  // Also keeps x_of from dividing by zero.
  if (map_.code_size == 0) return segments;
  const QRect bar = ChipRect();
  // Multiplies in 64 bits before dividing, so that the fraction is not lost: with 400 pixels for
  // 8192 bytes, address 2048 lands 100 pixels from the left edge.
  auto x_of = [&](std::uint64_t address) {
    return bar.left() +
           static_cast<int>(address * static_cast<std::uint64_t>(bar.width()) / map_.code_size);
  };
  auto tip_of = [](const MemoryRow& row) {
    return ShownText(RangeText(row.range) + " " + KindText(row.kind) +
                     (row.beyond_chip ? " beyond the chip, " : ", ") +
                     GroupedDecimal(row.range.Size()) + " bytes");
  };
  // A 3-byte code range in 65536 bytes on 500 pixels has both ends at offset 0, and is still drawn
  // 4 pixels wide.
  auto add = [&](const AddressRange& range, const QColor& colour, const QString& tip) {
    int left = x_of(range.first);
    // Used bytes show however few they are.
    int right = std::max(x_of(range.end), left + (colour == KindColour(MemoryKind::kFree) ? 1 : 4));
    segments.push_back({QRect(left, bar.top(), right - left, bar.height()), colour,
                        ShownText(RangeText(range)), tip});
  };
  // Free space first: the used ranges, drawn at least a few pixels wide,
  // go over it.
  QStringList beyond_tips;
  for (bool free : {true, false})
    for (const MemoryRow& row : map_.rows) {
      if ((row.kind == MemoryKind::kFree) != free) continue;
      if (row.beyond_chip)
        beyond_tips << tip_of(row);
      else
        add(row.range, KindColour(row.kind), tip_of(row));
    }
  for (size_t i = 0; i < map_.problem_ranges.size(); ++i) {
    // problems[i] is the message for problem_ranges[i], so the two lists must stay in step.
    const AddressRange& range = map_.problem_ranges[i];
    // A range that starts past the chip only adds its message to the box beyond; one that starts
    // inside and runs past is cut at the chip's end.
    if (range.first >= map_.code_size)
      beyond_tips << ShownText(map_.problems[i]);
    else
      add({range.first, std::min(range.end, map_.code_size)}, ProblemColour(),
          ShownText(map_.problems[i]));
  }
  if (!beyond_tips.isEmpty())
    segments.push_back({BeyondRect(), ProblemColour(), ShownText("+" + GroupedDecimal(map_.beyond)),
                        beyond_tips.join('\n')});
  return segments;
}

QString MemoryBar::TipAt(const QPoint& point) const {
  QStringList tips;
  // Stretches can overlap, so a point may hit several: a row's line comes before the message of a
  // problem drawn over it.
  for (const Segment& segment : Segments())
    if (segment.rect.contains(point)) tips << segment.tip;
  return tips.join('\n');
}

void MemoryBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect bar = ChipRect();
  painter.fillRect(bar, KindColour(MemoryKind::kFree));
  const QFontMetrics metrics = fontMetrics();
  for (const Segment& segment : Segments()) {
    painter.fillRect(segment.rect, segment.colour);
    // A label without 3 pixels to spare on each side is left out rather than cut.
    if (metrics.horizontalAdvance(segment.label) + 6 <= segment.rect.width()) {
      painter.setPen(TextOn(segment.colour));
      painter.drawText(segment.rect, Qt::AlignCenter, segment.label);
    }
  }
  painter.setPen(palette().color(QPalette::WindowText));
  // The outline drawRect makes is one pixel wider and higher than its rectangle, hence the
  // shrinking.
  painter.drawRect(bar.adjusted(0, 0, -1, -1));
  if (map_.beyond > 0) painter.drawRect(BeyondRect().adjusted(0, 0, -1, -1));

  // The chip's first and last address under the ends of the bar.
  int below = bar.bottom() + 2;
  QRect scale(bar.left(), below, bar.width(), metrics.height());
  painter.drawText(scale, Qt::AlignLeft | Qt::AlignTop, "0000");
  if (map_.code_size > 0)
    painter.drawText(
        scale, Qt::AlignRight | Qt::AlignTop,
        ShownText(Hex4(map_.code_size - 1) + " (" + GroupedDecimal(map_.code_size) + " bytes)"));
  if (map_.beyond > 0)
    painter.drawText(QRect(BeyondRect().left(), below, BeyondRect().width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, "beyond");

  // The key.
  int x = bar.left();
  int y = below + metrics.height() + 4;
  const std::pair<QColor, const char*> key[] = {
      {KindColour(MemoryKind::kCode), "code"},
      {KindColour(MemoryKind::kStringTable), "string table"},
      {KindColour(MemoryKind::kFree), "free"},
      {ProblemColour(), "problem"}};
  for (const auto& [colour, name] : key) {
    QRect swatch(x, y + 1, metrics.height() - 2, metrics.height() - 2);
    painter.fillRect(swatch, colour);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    x = swatch.right() + 4;
    painter.drawText(QPoint(x, y + metrics.ascent()), name);
    x += metrics.horizontalAdvance(name) + 12;
  }
}

bool MemoryBar::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  QString tip = TipAt(help->pos());
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), tip, this);
  return true;
}

}  // namespace merrow
