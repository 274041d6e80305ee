/*
 * Draws a read-only text with a margin beside it, where breakpoints, coverage and the current line
 * are painted by line number. The methods that set marks replace the kept state and ask for a
 * repaint; PaintMargin then reads that state for the lines in sight. A margin click and F9 both
 * end in the `toggled_` callback, which changes no mark here: a dot appears once the owner calls
 * ShowBreakpoints. Lines count from 1 but Qt's blocks from 0, hence the ones added and subtracted.
 */
#include "ui/SourceView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

namespace merrow {

/// The margin beside the text: it only hands painting and clicks back.
class SourceView::Margin : public QWidget {
 public:
  explicit Margin(SourceView* view) : QWidget(view), view_(view) {
    setObjectName("sourceMargin");
    setCursor(Qt::PointingHandCursor);
    setToolTip("Click to set or clear a breakpoint on the line (F9)");
  }
  QSize sizeHint() const override { return {view_->MarginWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { view_->PaintMargin(event); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) view_->MarginClicked(event->position().toPoint());
  }

 private:
  SourceView* view_;
};

SourceView::SourceView(QWidget* parent) : QPlainTextEdit(parent), margin_(new Margin(this)) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The cursor stays visible, so that F9 and Run to Cursor have a line.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Keeps the margin in step with the text: a scroll moves the pixels already painted, and other
  // updates repaint only the rows touched.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  setViewportMargins(MarginWidth(), 0, 0, 0);
}

// The left 18 pixels hold the dot and the arrow, and 6 stay free on the right; PaintMargin's 18
// and 24 must match these. Counting at least 999 lines keeps the width steady for short files: 40
// lines get three digits, 1200 get four.
int SourceView::MarginWidth() const {
  int digits = QString::number(std::max(blockCount(), 999)).size();
  return 18 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + 6;
}

void SourceView::ShowText(const QString& text) {
  // Setting the same text again would lose the cursor and the scroll position.
  if (text == toPlainText()) return;
  setPlainText(text);
  setViewportMargins(MarginWidth(), 0, 0, 0);
  ShowMarks();
}

void SourceView::ShowBreakpoints(const std::set<std::uint32_t>& lines) {
  breakpoints_ = lines;
  margin_->update();
}

void SourceView::ShowCoverage(std::map<std::uint32_t, std::uint64_t> passes) {
  coverage_ = std::move(passes);
  margin_->update();
}

void SourceView::ShowCurrentLine(std::optional<std::uint32_t> line) {
  current_ = line;
  ShowMarks();
  if (!line) return;
  QTextBlock block = document()->findBlockByNumber(static_cast<int>(*line) - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  setTextCursor(cursor);
  centerCursor();
}

void SourceView::ShowMarks() {
  QList<QTextEdit::ExtraSelection> marks;
  if (current_) {
    QTextBlock block = document()->findBlockByNumber(static_cast<int>(*current_) - 1);
    if (block.isValid()) {
      QTextEdit::ExtraSelection mark;
      mark.format.setBackground(QColor(255, 236, 140));
      mark.format.setProperty(QTextFormat::FullWidthSelection, true);
      mark.cursor = QTextCursor(block);
      marks.append(mark);
    }
  }
  // The new list replaces the old one, so an empty list removes the former mark.
  setExtraSelections(marks);
  margin_->update();
}

std::uint32_t SourceView::CursorLine() const {
  return static_cast<std::uint32_t>(textCursor().blockNumber() + 1);
}

QRect SourceView::MarginRect(std::uint32_t line) const {
  QTextBlock block = document()->findBlockByNumber(static_cast<int>(line) - 1);
  if (!block.isValid() || !block.isVisible()) return {};
  QRectF shape = blockBoundingGeometry(block).translated(contentOffset());
  return QRect(0, static_cast<int>(shape.top()), margin_->width(),
               static_cast<int>(shape.height()));
}

void SourceView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  QRect inside = contentsRect();
  // The margin is a child of the view, not of its viewport, so it is laid by hand into the strip
  // that the viewport margins leave free.
  margin_->setGeometry(inside.left(), inside.top(), MarginWidth(), inside.height());
}

void SourceView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
    if (toggled_) toggled_(CursorLine());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SourceView::MarginClicked(QPoint point) {
  // Margin and viewport start at the same height, so `y` fits both; a click below the text takes
  // the last line.
  QTextCursor cursor = cursorForPosition(QPoint(0, point.y()));
  if (toggled_) toggled_(static_cast<std::uint32_t>(cursor.blockNumber() + 1));
}

void SourceView::PaintMargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  painter.setRenderHint(QPainter::Antialiasing);
  QTextBlock block = firstVisibleBlock();
  int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
  int height = fontMetrics().height();
  while (block.isValid() && top <= event->rect().bottom()) {
    auto line = static_cast<std::uint32_t>(block.blockNumber() + 1);
    // A line absent from the map gets no bar; one present with 0 passes gets the not-run colour.
    if (auto covered = coverage_.find(line); covered != coverage_.end())
      painter.fillRect(QRect(margin_->width() - 4, top, 4, height),
                       covered->second > 0 ? RunColour() : NotRunColour());
    if (breakpoints_.count(line)) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(200, 30, 30));
      painter.drawEllipse(QRect(3, top + (height - 11) / 2, 11, 11));
    }
    // Drawn after the dot, the arrow lies over it where both fall on one line.
    if (current_ == line) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(230, 160, 0));
      QPolygon arrow;
      arrow << QPoint(4, top + 2) << QPoint(14, top + height / 2) << QPoint(4, top + height - 2);
      painter.drawPolygon(arrow);
    }
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRect(18, top, margin_->width() - 24, height), Qt::AlignRight,
                     QString::number(line));
    top += static_cast<int>(blockBoundingRect(block).height());
    block = block.next();
  }
}

}  // namespace merrow
