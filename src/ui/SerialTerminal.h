#pragma once

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <string_view>

#include "simulator/SerialText.h"

namespace merrow {

/// What a simulated program sends over its serial port, as it sends it:
/// CR, LF and CR LF end lines, any other byte that is not printable shows
/// as its code ("<07>") in a colour of its own, so that nothing is dropped
/// and nothing passes for text the program sent. Keeps the last kMaxLines
/// lines, so that a program that floods the port costs bounded memory.
/// Read only; follows the end while the view is scrolled to it.
class SerialTerminal : public QPlainTextEdit {
 public:
  static constexpr int kMaxLines = 10000;

  explicit SerialTerminal(QWidget* parent);

  /// Shows `bytes` after what came before.
  void Show(std::string_view bytes);
  /// Empties the view for a new run.
  void Clear();

 private:
  SerialText text_;
  QTextCharFormat text_format_;
  QTextCharFormat byte_format_;
};

}  // namespace merrow
