// QFile::decodeName would read the system's code page, which cannot hold
// every file name; the core's names on Windows are UTF-8.

#include "ui/TextBridge.h"

namespace merrow {

QString LocalText(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace merrow
