/*
 * Gives LocalText through Qt's own decoding of file names.
 */
#include <QFile>

#include "ui/TextBridge.h"

namespace merrow {

QString LocalText(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace merrow
