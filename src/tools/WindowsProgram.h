#pragma once

#include <optional>
#include <string>

namespace merrow {

/// What a ".exe" or ".com" file holds, as far as wine cares.
enum class WindowsImage {
  /// A 16-bit DOS program: an "MZ" executable without a Windows header, or
  /// a ".com" file without an "MZ" header at all.
  kDos,
  /// A program that needs wine's 32-bit side: a PE image for 32-bit x86, or
  /// an NE image (16-bit Windows).
  kWindows32,
  /// Anything else (a 64-bit program, or a file that is no program): left
  /// to wine.
  kOther,
};

/// Reads the header of the file at `path`; `com` says whether its name ends
/// in ".com", where a program without a header is a DOS program. A file
/// that cannot be read is kOther.
WindowsImage ReadWindowsImage(const std::string& path, bool com);

/// Why the wine at `wine` cannot run 32-bit programs, in its own words on
/// one line: what it writes to standard error when asked for its version
/// (Debian's wine says there that its 32-bit side is missing and how to
/// install it). Empty when it says nothing there, or cannot be asked.
std::string WineWithout32Bit(const std::string& wine);

/// Why the Windows program at `path` (`file` as the caller named it, with
/// its lower-cased `extension`: "exe", "com" or "bat") cannot be handed to
/// the wine at `wine` (empty: none is installed); nothing when it can. A DOS
/// program is never handed to wine, installed or not: wine cannot run it,
/// and says only that the file was not found. A 32-bit program is not
/// handed to a wine that says it cannot run one, which would exit 0 without
/// running it.
std::optional<std::string> WineProblemText(const std::string& file, const std::string& path,
                                           const std::string& extension, const std::string& wine);

}  // namespace merrow
