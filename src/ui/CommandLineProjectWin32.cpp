/*
 * Takes the first argument after the program's name, makes it absolute and turns its slashes into
 * backslashes.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ui/CommandLineProject.h"
#include "ui/TextBridge.h"

namespace merrow {

std::optional<std::string> CommandLineProject(int, char**) {
  QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) return std::nullopt;
  return TextBytes(QDir::toNativeSeparators(QFileInfo(arguments[1]).absoluteFilePath()));
}

}  // namespace merrow
