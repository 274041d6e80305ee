/*
 * Looks for the guide beside the running program, with the source tree's path as fallback.
 */
#include <QCoreApplication>
#include <QDir>

#include "common/FileSystem.h"
#include "ui/TextBridge.h"
#include "ui/UserGuide.h"

namespace merrow {

// Call it only once the QCoreApplication exists, which applicationDirPath needs.
std::string UserGuidePath() {
  std::string beside = TextBytes(
      QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/user-guide.md"));
  return FileExists(beside) ? beside : MERROW_SOURCE_GUIDE_PATH;
}

}  // namespace merrow
