/*
 * Looks for the guide relative to the program's folder, with the source tree's path as fallback.
 */
#include "ui/UserGuide.h"

#include <QCoreApplication>
#include <QDir>

#include "common/FileSystem.h"
#include "ui/TextBridge.h"

namespace merrow {

std::string UserGuidePathFor(const std::string& program_folder) {
  // cleanPath resolves ".." in the joined path, as "/usr/bin/../share" becomes "/usr/share".
  QString installed = QDir::cleanPath(LocalText(program_folder) + "/" + MERROW_GUIDE_FROM_PROGRAM);
  std::string path = TextBytes(QDir::toNativeSeparators(installed));
  return FileExists(path) ? path : MERROW_SOURCE_GUIDE_PATH;
}

std::string UserGuidePath() {
  return UserGuidePathFor(TextBytes(QCoreApplication::applicationDirPath()));
}

}  // namespace merrow
