#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace merrow {

/// A read-only view of one of the program's files while it is debugged:
/// line numbers in a margin, a dot there for each breakpoint, the line the
/// program stands at marked. A click in the margin, or F9 on the cursor's
/// line, asks to set or clear a breakpoint there; the owner decides where
/// it stands (ShowBreakpoints). After a run that counted its lines, a bar at
/// the margin's edge marks each line with code as run (green) or not run
/// (red).
class SourceView : public QPlainTextEdit {
 public:
  /// Told of a breakpoint asked for at or taken off `line` (from 1).
  using BreakpointToggled = std::function<void(std::uint32_t line)>;

  explicit SourceView(QWidget* parent);

  void OnBreakpointToggled(BreakpointToggled toggled) { toggled_ = std::move(toggled); }
  /// Shows `text`, a file's lines; the marks stay with their line numbers.
  void ShowText(const QString& text);
  void ShowBreakpoints(const std::set<std::uint32_t>& lines);
  /// Marks the lines with code of the shown file, each with how often the
  /// run passed it; an empty map takes the marks away.
  void ShowCoverage(std::map<std::uint32_t, std::uint64_t> passes);
  const std::map<std::uint32_t, std::uint64_t>& Coverage() const { return coverage_; }
  /// The colours of a line that ran and of one that did not.
  static QColor RunColour() { return QColor(60, 170, 80); }
  static QColor NotRunColour() { return QColor(215, 60, 50); }
  /// Marks `line` as where the program stands and scrolls to it; nothing
  /// takes the mark away.
  void ShowCurrentLine(std::optional<std::uint32_t> line);
  std::optional<std::uint32_t> CurrentLine() const { return current_; }
  const std::set<std::uint32_t>& Breakpoints() const { return breakpoints_; }
  /// The line the text cursor is on (from 1).
  std::uint32_t CursorLine() const;
  /// Where the margin shows `line` (tests click there); empty when it is
  /// out of sight.
  QRect MarginRect(std::uint32_t line) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Margin;
  int MarginWidth() const;
  void PaintMargin(QPaintEvent* event);
  void MarginClicked(QPoint point);
  void ShowMarks();

  Margin* margin_;
  std::set<std::uint32_t> breakpoints_;
  std::map<std::uint32_t, std::uint64_t> coverage_;
  std::optional<std::uint32_t> current_;
  BreakpointToggled toggled_;
};

}  // namespace merrow
