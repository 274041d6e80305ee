#pragma once

// What the Windows tests share: the link batch of the example project.

#include <string>

namespace merrow::test {

/// A link batch, as a user writes one: has FAKE-LINK.EXE copy NAME.hex to
/// NAME.abs, NAME being the bare name of the batch it is given, and exits
/// with the linker's status.
inline std::string WindowsLinkBatch() {
  return "@echo off\r\n\"" FAKE_LINK_EXE "\" \"%~n1.hex\" \"%~n1.abs\"\r\nexit /b %errorlevel%\r\n";
}

}  // namespace merrow::test
