#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// Bytes of the core (paths, log lines) as the window shows them: decoded as
/// UTF-8 where they are valid UTF-8, else as Latin-1, so that no byte is
/// ever lost or shown as a replacement mark.
QString ShownText(std::string_view bytes);

/// Text from a control or a dialog as the bytes the core works with (UTF-8,
/// as file names are on Linux).
std::string TextBytes(const QString& text);

/// A path or an argument as QProcess hands it back to the system: decoded
/// as file names are, every byte kept (TextBridgePosix.cpp); on Windows,
/// where the core's names are UTF-8, from UTF-8 (TextBridgeWin32.cpp).
QString LocalText(std::string_view bytes);

/// A program's arguments, after its path in `argv[0]`, each as LocalText
/// gives it.
QStringList LocalArguments(const std::vector<std::string>& argv);

}  // namespace merrow
