/*
 * Chooses the guide's path between two fixed at compile time.
 */
#include "common/FileSystem.h"
#include "ui/UserGuide.h"

namespace merrow {

std::string UserGuidePath() {
  return FileExists(MERROW_GUIDE_PATH) ? MERROW_GUIDE_PATH : MERROW_SOURCE_GUIDE_PATH;
}

}  // namespace merrow
