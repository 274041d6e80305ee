#pragma once

// What the tests that run Windows programs through wine share.

#include <string>

namespace merrow::test {

/// Why Windows programs cannot be run here: wine is not installed, or no
/// cross compiler built the Windows test doubles. Empty when they can.
std::string WhyNoWine();

/// A path as a Windows program sees it through wine: "/tmp/x" is "Z:\tmp\x".
std::string WindowsPath(const std::string& path);

/// A link batch, as a user writes one: says which batch runs in which
/// folder, has FAKE-LINK.EXE (with `link_options` first) copy NAME.hex to
/// NAME.abs, NAME being the bare name of the batch it is given, and exits
/// with the linker's status.
std::string LinkBatch(const std::string& link_options = "");

}  // namespace merrow::test

/// Skips the test, saying why, where Windows programs cannot be run.
#define SKIP_WITHOUT_WINE() \
  if (std::string why = merrow::test::WhyNoWine(); !why.empty()) GTEST_SKIP() << why
