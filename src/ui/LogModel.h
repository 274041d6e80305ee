#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ProcessingLog.h"

namespace merrow {

/// The processing log as the window's list shows it: the runs append their
/// lines here, one row each, the latest at the bottom. A line about a line
/// of the project's source (a run's "Error - ..." line, or a tool's line
/// traced to the source) is shown as an error and knows that line. It
/// keeps the last kKeptLines lines: once kKeptLines + kDroppedAtOnce are
/// there, the oldest kDroppedAtOnce go at once (so that dropping costs
/// little for each line), and its first row says how many went.
class LogModel : public QAbstractListModel, public ProcessingLog {
 public:
  /// data() with this role gives the source line (from 1) that a row is
  /// about, and nothing for other rows.
  static constexpr int kSourceLineRole = Qt::UserRole + 1;
  static constexpr size_t kKeptLines = 100000;
  static constexpr size_t kDroppedAtOnce = 10000;

  explicit LogModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void Clear() override;
  void Append(const std::string& line) override;
  void AppendError(const std::string& line, std::uint32_t source_line) override;
  /// Appends a line of a program's output. One that ended in a lone CR
  /// (`returned`), as a progress count ends its lines, is overwritten by the
  /// program's next line, as a terminal shows them, while it is still the
  /// log's last line.
  void AppendOutputLine(const std::string& line, bool returned);
  /// The lines as the runs wrote them, bytes unchanged, after the line
  /// that says how many were dropped, when some were.
  const std::vector<std::string>& Lines() const { return lines_; }
  /// The longest line since the log was last cleared, in bytes.
  const std::string& LongestLine() const { return longest_; }
  /// The source line that row `row` is about; 0 for none.
  std::uint32_t SourceLineOf(size_t row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  /// Drops the oldest kDroppedAtOnce lines and says so in the first row.
  void DropOldest();

  std::vector<std::string> lines_;
  size_t dropped_ = 0;  // lines dropped since the log was cleared
  /// Rows about a source line and the line, in row order.
  std::vector<std::pair<size_t, std::uint32_t>> at_source_;
  std::string longest_;
  /// The row of an output line that ended in a lone CR, while it is last.
  std::optional<size_t> returned_row_;
};

/// Draws the log's rows at a fixed height, as the list was designed, and
/// each as wide as the longest line of a LogModel.
class FixedRowDelegate : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int row_height, QObject* parent)
      : QStyledItemDelegate(parent), row_height_(row_height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int row_height_;
};

}  // namespace merrow
