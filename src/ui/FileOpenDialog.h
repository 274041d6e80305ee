#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

namespace merrow {

/// The file-open dialog that every choose action shares. Replaceable, so
/// that tests can answer it.
class FileOpenDialog {
 public:
  virtual ~FileOpenDialog() = default;
  /// Sets the filter (description|pattern pairs, "Merrow Project file|*.p80")
  /// and shows the dialog modally. The chosen file's path, which need not
  /// exist, or nothing when the user cancels.
  virtual std::optional<std::string> Execute(const std::string& filter) = 0;
};

/// The program's one file-open dialog, owned by the application. Its name
/// field starts with the last path chosen through it, and the current
/// directory follows each choice.
class QtFileOpenDialog : public FileOpenDialog {
 public:
  QtFileOpenDialog();
  ~QtFileOpenDialog() override;
  std::optional<std::string> Execute(const std::string& filter) override;

 private:
  /// Made on first use: a dialog needs the application to exist.
  std::unique_ptr<QFileDialog> dialog_;
  QString last_path_;
};

/// The dialog's filter list for a filter text: each description|pattern
/// pair becomes "description (pattern)".
QStringList NameFilters(const std::string& filter);

}  // namespace merrow
