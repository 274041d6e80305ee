#include "ui/FileOpenDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/TextBridge.h"

namespace merrow {

std::optional<std::string> QtFileOpenDialog::Execute(const FileQuestion& question) {
  // Owned by the window that asks: a dialog of no window left the keyboard
  // nowhere once it closed, and the main window took no key until Esc.
  QWidget* owner = QApplication::activeWindow();
  QFileDialog dialog(owner);
  dialog.setWindowTitle(ShownText(question.title));
  if (question.new_file) {
    // What is there already the action refuses with its own message.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::Accept, "&Create");
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
  }
  dialog.setFileMode(QFileDialog::AnyFile);  // a typed name is accepted unchanged
  dialog.setNameFilters(NameFilters(question.filter));
  // Qt's dialog speaks in "/"; on Windows the core's paths use "\\" as well.
  QString at = QDir::fromNativeSeparators(ShownText(question.start));
  if (at.isEmpty() || at.endsWith('/')) {
    dialog.setDirectory(at.isEmpty() ? QDir::currentPath() : at);
  } else {
    dialog.setDirectory(QFileInfo(at).absolutePath());
    dialog.selectFile(QFileInfo(at).fileName());
  }
  bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  if (owner) owner->activateWindow();
  if (!accepted) return std::nullopt;
  QString chosen = dialog.selectedFiles().first();
  QDir::setCurrent(QFileInfo(chosen).absolutePath());
  return TextBytes(QDir::toNativeSeparators(chosen));
}

QStringList NameFilters(const std::string& filter) {
  QStringList parts = ShownText(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + parts[i + 1] + ")";
  return filters;
}

}  // namespace merrow
