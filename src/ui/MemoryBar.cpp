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

/// Black or white, whichever reads better on `fill`.
QColor TextOn(const QColor& fill) { return fill.lightness() > 140 ? Qt::black : Qt::white; }

}  // namespace

MemoryBar::MemoryBar(QWidget* parent) : QWidget(parent) {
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

QRect MemoryBar::BarRect() const {
  return {kMargin, kMargin, width() - 2 * kMargin, kBarHeight};
}

std::vector<MemoryBar::Segment> MemoryBar::Segments() const {
  std::vector<Segment> segments;
  // What lies beyond the chip is drawn too, after its end.
  std::uint64_t span = map_.code_size;
  for (const MemoryRow& row : map_.rows) span = std::max(span, row.range.end);
  if (span == 0) return segments;
  const QRect bar = BarRect();
  auto x_of = [&](std::uint64_t address) {
    return bar.left() + static_cast<int>(address * static_cast<std::uint64_t>(bar.width()) / span);
  };
  auto add = [&](const AddressRange& range, const QColor& colour, const QString& tip) {
    int left = x_of(range.first);
    // Used bytes show however few they are.
    int right = std::max(x_of(range.end), left + (colour == KindColour(MemoryKind::kFree) ? 1 : 4));
    segments.push_back({QRect(left, bar.top(), right - left, bar.height()), colour,
                        ShownText(RangeText(range)), tip});
  };
  // Free space first: the used ranges, drawn at least a few pixels wide,
  // go over it.
  for (bool free : {true, false})
    for (const MemoryRow& row : map_.rows)
      if ((row.kind == MemoryKind::kFree) == free)
        add(row.range, KindColour(row.kind),
            ShownText(RangeText(row.range) + " " + KindText(row.kind) + ", " +
                      GroupedDecimal(row.range.Size()) + " bytes"));
  for (size_t i = 0; i < map_.problem_ranges.size(); ++i)
    add(map_.problem_ranges[i], ProblemColour(), ShownText(map_.problems[i]));
  return segments;
}

void MemoryBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect bar = BarRect();
  painter.fillRect(bar, KindColour(MemoryKind::kFree));
  const QFontMetrics metrics = fontMetrics();
  for (const Segment& segment : Segments()) {
    painter.fillRect(segment.rect, segment.colour);
    if (metrics.horizontalAdvance(segment.label) + 6 <= segment.rect.width()) {
      painter.setPen(TextOn(segment.colour));
      painter.drawText(segment.rect, Qt::AlignCenter, segment.label);
    }
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(bar.adjusted(0, 0, -1, -1));

  // The chip's first and last address under the ends of the bar.
  int below = bar.bottom() + 2;
  QRect scale(bar.left(), below, bar.width(), metrics.height());
  painter.drawText(scale, Qt::AlignLeft | Qt::AlignTop, "0000");
  if (map_.code_size > 0)
    painter.drawText(scale, Qt::AlignRight | Qt::AlignTop,
                     ShownText(Hex4(map_.code_size - 1) + " (" + GroupedDecimal(map_.code_size) +
                               " bytes)"));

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
  QStringList tips;
  for (const Segment& segment : Segments())
    if (segment.rect.contains(help->pos())) tips << segment.tip;
  if (tips.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), tips.join('\n'), this);
  return true;
}

}  // namespace merrow
