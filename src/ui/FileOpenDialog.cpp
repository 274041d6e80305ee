#include "ui/FileOpenDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/TextBridge.h"

namespace merrow {

QtFileOpenDialog::QtFileOpenDialog() = default;
QtFileOpenDialog::~QtFileOpenDialog() = default;

std::optional<std::string> QtFileOpenDialog::Execute(const std::string& filter) {
  if (!dialog_) {
    dialog_ = std::make_unique<QFileDialog>();
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::AnyFile);  // a typed name is accepted unchanged
  }
  dialog_->setNameFilters(NameFilters(filter));
  dialog_->setDirectory(QDir::currentPath());
  if (!last_path_.isEmpty()) dialog_->selectFile(last_path_);
  if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty())
    return std::nullopt;
  last_path_ = dialog_->selectedFiles().first();
  QDir::setCurrent(QFileInfo(last_path_).absolutePath());
  // As the file's name is on the disk, for the names Qt can show at all.
  return QFile::encodeName(last_path_).toStdString();
}

QStringList NameFilters(const std::string& filter) {
  QStringList parts = ShownText(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + parts[i + 1] + ")";
  return filters;
}

}  // namespace merrow
