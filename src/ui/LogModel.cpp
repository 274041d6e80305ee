/*
 * Holds the log's lines as rows of a list model and tells the views of each change. Lines come in
 * through Append, which first calls DropOldest when the log is full; error lines and output lines
 * go through it too. The source lines are kept apart, as pairs of row and line sorted by row, so
 * whatever moves rows must move those pairs with them. FixedRowDelegate reads the longest line to
 * set the width of the rows.
 */
#include "ui/LogModel.h"

#include <QColor>
#include <algorithm>

#include "ui/TextBridge.h"

namespace merrow {

void LogModel::Clear() {
  beginResetModel();
  lines_.clear();
  at_source_.clear();
  dropped_ = 0;
  longest_.clear();
  returned_row_.reset();
  endResetModel();
}

void LogModel::Append(const std::string& line) {
  // The note in row 0 is not counted. The first drop comes when a line is added to 110000, which
  // leaves 100000 and the note before the new line goes in.
  if (lines_.size() - (dropped_ > 0 ? 1 : 0) >= kKeptLines + kDroppedAtOnce) DropOldest();
  int row = static_cast<int>(lines_.size());
  beginInsertRows(QModelIndex(), row, row);
  if (line.size() > longest_.size()) longest_ = line;
  lines_.push_back(line);
  returned_row_.reset();
  endInsertRows();
}

void LogModel::AppendError(const std::string& line, std::uint32_t source_line) {
  // Noted before the row exists, so that a view told of the new row finds its colour at once. If
  // Append drops lines first, DropOldest shifts this pair with the rest and it still names the new
  // row.
  at_source_.emplace_back(lines_.size(), source_line);
  Append(line);
}

void LogModel::AppendOutputLine(const std::string& line, bool returned) {
  // After "10%" with a lone CR, "20%" replaces it in the same row. A line from Append in between
  // clears returned_row_, and "20%" then gets a row of its own.
  if (returned_row_ && *returned_row_ + 1 == lines_.size()) {
    if (line.size() > longest_.size()) longest_ = line;
    lines_.back() = line;
    QModelIndex last = index(static_cast<int>(*returned_row_));
    emit dataChanged(last, last);
  } else {
    Append(line);
  }
  // Set after Append, which clears it.
  if (returned)
    returned_row_ = lines_.size() - 1;
  else
    returned_row_.reset();
}

void LogModel::DropOldest() {
  const size_t first = dropped_ > 0 ? 1 : 0;  // the note stays
  const size_t end = first + kDroppedAtOnce;
  beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(end - 1));
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
               lines_.begin() + static_cast<std::ptrdiff_t>(end));
  std::erase_if(at_source_, [end](const auto& entry) { return entry.first < end; });
  // With the note in place, rows 1 to 10000 go and row 10001 becomes row 1.
  for (auto& entry : at_source_) entry.first -= kDroppedAtOnce;
  endRemoveRows();
  if (dropped_ == 0) {
    beginInsertRows(QModelIndex(), 0, 0);
    lines_.emplace(lines_.begin());
    for (auto& entry : at_source_) ++entry.first;
    endInsertRows();
  }
  dropped_ += kDroppedAtOnce;
  lines_[0] = "... " + std::to_string(dropped_) +
              " earlier lines were dropped; the log keeps the last " + std::to_string(kKeptLines) +
              " lines";
  emit dataChanged(index(0), index(0));
}

std::uint32_t LogModel::SourceLineOf(size_t row) const {
  // The binary search relies on at_source_ being in row order, which adding at the end and equal
  // shifts keep.
  auto found = std::lower_bound(at_source_.begin(), at_source_.end(), row,
                                [](const auto& entry, size_t r) { return entry.first < r; });
  return found != at_source_.end() && found->first == row ? found->second : 0;
}

int LogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  size_t row = static_cast<size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:  // the whole line, however narrow the list
      return ShownText(lines_[row]);
    case Qt::ForegroundRole:
      // Dark red: an error, and readable on the list's white.
      if (SourceLineOf(row)) return QColor(0xb0, 0x00, 0x00);
      return {};
    case kSourceLineRole:
      if (std::uint32_t line = SourceLineOf(row)) return line;
      return {};
    default:
      return {};
  }
}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // The list's rows are of one size: each is as wide as the longest line,
  // so that the scroll bar reaches the end of every line.
  int width = QStyledItemDelegate::sizeHint(option, index).width();
  if (const auto* log = dynamic_cast<const LogModel*>(index.model()))
    width = std::max(width, option.fontMetrics.horizontalAdvance(ShownText(log->LongestLine())) +
                                2 * option.fontMetrics.averageCharWidth());
  return {width, row_height_};
}

}  // namespace merrow
