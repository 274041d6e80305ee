/*
 * Keeps a window's geometry in the settings as base64 text, because Qt saves it as binary bytes
 * while the settings take strings.
 */
#include "ui/StoredGeometry.h"

#include <QByteArray>
#include <string>

namespace merrow {

void RestoreGeometry(QWidget& window, const Settings& settings, const SettingKey& key) {
  std::string geometry = settings.Read(key);
  if (!geometry.empty())
    window.restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
}

void StoreGeometry(const QWidget& window, Settings& settings, const SettingKey& key) {
  settings.Write(key, window.saveGeometry().toBase64().toStdString());
}

}  // namespace merrow
