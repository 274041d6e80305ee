#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

#include "common/ProcessingLog.h"

namespace merrow {

/// The processing log as the window's list shows it: the runs append their
/// lines here, one row each, the latest at the bottom.
class LogModel : public QAbstractListModel, public ProcessingLog {
 public:
  explicit LogModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void Clear() override;
  void Append(const std::string& line) override;
  /// The lines as the runs wrote them, bytes unchanged.
  const std::vector<std::string>& Lines() const { return lines_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::string> lines_;
};

/// Draws the log's rows at a fixed height, as the list was designed.
class FixedRowDelegate : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int row_height, QObject* parent)
      : QStyledItemDelegate(parent), row_height_(row_height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int row_height_;
};

}  // namespace merrow
