/*
 * Converts between the core's byte strings and Qt's strings.
 */
#include "ui/TextBridge.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace merrow {

QString ShownText(std::string_view bytes) {
  QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Stateless makes a sequence cut off at the end count as an error, so such bytes fall back to
  // Latin-1 too.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(view);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(view);
}

std::string TextBytes(const QString& text) { return text.toUtf8().toStdString(); }

QStringList LocalArguments(const std::vector<std::string>& argv) {
  QStringList arguments;
  for (size_t i = 1; i < argv.size(); ++i) arguments << LocalText(argv[i]);
  return arguments;
}

}  // namespace merrow
