/*
 * Appends serial bytes to a read-only view: Show has the SerialText member cut them into pieces
 * and inserts these through a cursor of its own, apart from the user's. Clear replaces that member
 * too, so nothing it holds passes from one run to the next.
 */
#include "ui/SerialTerminal.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextCursor>

#include "ui/TextBridge.h"

namespace merrow {

SerialTerminal::SerialTerminal(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setMaximumBlockCount(kMaxLines);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setUndoRedoEnabled(false);
  byte_format_.setForeground(palette().color(QPalette::HighlightedText));
  byte_format_.setBackground(palette().color(QPalette::Highlight));
}

void SerialTerminal::Show(std::string_view bytes) {
  QScrollBar* bar = verticalScrollBar();
  // Taken before the insert, which can raise the maximum: a user who has scrolled up to read stays
  // there.
  bool at_end = bar->value() == bar->maximum();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  for (const SerialPiece& piece : text_.Take(bytes)) {
    switch (piece.kind) {
      case SerialPiece::kText:
        // Printable ASCII: the same characters in any decoding.
        cursor.insertText(
            QString::fromLatin1(piece.text.data(), static_cast<qsizetype>(piece.text.size())),
            text_format_);
        break;
      case SerialPiece::kByte:
        cursor.insertText(ShownText(SerialText::ByteText(piece.byte)), byte_format_);
        break;
      case SerialPiece::kLineEnd:
        cursor.insertBlock();
        break;
    }
  }
  cursor.endEditBlock();
  if (at_end) bar->setValue(bar->maximum());
}

void SerialTerminal::Clear() {
  clear();
  text_ = SerialText();
}

}  // namespace merrow
