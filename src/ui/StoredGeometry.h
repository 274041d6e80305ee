#pragma once

#include <QWidget>

#include "settings/Settings.h"

namespace merrow {

/// Gives `window` the place and size stored under `key` (as Qt saves them,
/// in base64), when there are any; else leaves it as it is.
void RestoreGeometry(QWidget& window, const Settings& settings, const SettingKey& key);

/// Stores `window`'s place and size under `key`. Raises a refused write.
void StoreGeometry(const QWidget& window, Settings& settings, const SettingKey& key);

}  // namespace merrow
