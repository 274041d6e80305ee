#include "ui/LogModel.h"

#include "ui/TextBridge.h"

namespace merrow {

void LogModel::Clear() {
  beginResetModel();
  lines_.clear();
  endResetModel();
}

void LogModel::Append(const std::string& line) {
  int row = static_cast<int>(lines_.size());
  beginInsertRows(QModelIndex(), row, row);
  lines_.push_back(line);
  endInsertRows();
}

int LogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LogModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return ShownText(lines_[static_cast<size_t>(index.row())]);
}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), row_height_};
}

}  // namespace merrow
