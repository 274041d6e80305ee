#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace merrow {

/// What a choose action asks the file dialog.
struct FileQuestion {
  /// What is chosen, the dialog's title: "Compiler Location".
  std::string title;
  /// Description|pattern pairs: "Merrow Project file|*.p80".
  std::string filter;
  /// Where the dialog starts: a file's path (its folder, its name in the
  /// name field), a folder (ending in a separator), or empty for the
  /// current folder and no name.
  std::string start;
  /// A file to be made, not one to open: the dialog's button says Create.
  bool new_file = false;
};

/// The file-open dialog that every choose action shares. Replaceable, so
/// that tests can answer it.
class FileOpenDialog {
 public:
  virtual ~FileOpenDialog() = default;
  /// Shows the dialog modally as `question` says. The chosen file's path,
  /// which need not exist, or nothing when the user cancels.
  virtual std::optional<std::string> Execute(const FileQuestion& question) = 0;
};

/// The program's file-open dialog, made for each choice over the window
/// that asks, which has the keyboard again when it closes. The current
/// directory follows each choice.
class QtFileOpenDialog : public FileOpenDialog {
 public:
  std::optional<std::string> Execute(const FileQuestion& question) override;
};

/// The dialog's filter list for a filter text: each description|pattern
/// pair becomes "description (pattern)".
QStringList NameFilters(const std::string& filter);

}  // namespace merrow
