/*
 * Shows one memory map twice, as a picture and as lines of text. Each ShowMap call refills the
 * title, the bar and the text, then widens the dialog to the longest line, so one dialog can show
 * map after map.
 */
#include "ui/MemoryMapDialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "memory/MapText.h"
#include "ui/Boxes.h"
#include "ui/TextBridge.h"

namespace merrow {

MemoryMapDialog::MemoryMapDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("memoryMapDialog");
  bar_ = new MemoryBar(this);
  bar_->setObjectName("memoryBar");
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("memoryMapText");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* close = new QPushButton("Close", this);
  close->setObjectName("closeButton");
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  // The stretch of 1 gives the text the height left over.
  layout->addWidget(text_, 1);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(520, 340);
}

void MemoryMapDialog::ShowMap(const MemoryMap& map, const std::string& program_path) {
  setWindowTitle(ShownText("Memory Map - " + program_path));
  bar_->ShowMap(map);
  std::string text;
  for (const std::string& line : MapLines(map)) text += line + "\n";
  text_->setPlainText(ShownText(text));
  WidenForLines(MapLines(map));
}

void MemoryMapDialog::WidenForLines(const std::vector<std::string>& lines) {
  // Every line whole, an error line too, as far as the screen allows; the
  // dialog never narrows what the user made wider.
  QFontMetrics metrics(text_->font());
  int longest = 0;
  for (const std::string& line : lines)
    longest = std::max(longest, metrics.horizontalAdvance(ShownText(line)));
  // The longest line plus what the editor puts round it, and one character to spare: a 560-pixel
  // line with a document margin of 4, a frame of 1, a scroll bar of 15 and an 8-pixel character
  // needs 560 + 8 + 2 + 15 + 8 = 593, before the layout's margins.
  int text_width = longest + static_cast<int>(2 * text_->document()->documentMargin()) +
                   2 * text_->frameWidth() + text_->verticalScrollBar()->sizeHint().width() +
                   metrics.averageCharWidth();
  int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
  int wanted = text_width + margins;
  if (const QScreen* screen = this->screen())
    wanted = std::min(wanted, screen->availableGeometry().width());
  if (wanted > width()) resize(wanted, height());
}

}  // namespace merrow
