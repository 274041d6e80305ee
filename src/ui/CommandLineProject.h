#pragma once

#include <optional>
#include <string>

namespace merrow {

/// The project named on the window's command line (a file manager opens a
/// .p80 file this way), as an absolute path in the core's bytes; nothing
/// when none is named. Call it after QApplication has taken its own options
/// out. POSIX systems (CommandLineProjectPosix.cpp) take `argv` as it
/// stands, since a name is bytes that a QString would not keep where they
/// are not UTF-8; Windows (CommandLineProjectWin32.cpp) takes Qt's reading
/// of the wide command line, since `argv` there is in the system's code
/// page, which cannot hold every name.
std::optional<std::string> CommandLineProject(int argc, char** argv);

}  // namespace merrow
