#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace merrow {

// The file operations behind a safe update of a small file that several
// processes may change: a lock held across read-change-replace, and a
// replacement that readers see either whole or not at all.

/// How reading a whole file went.
enum class FileRead { kRead, kMissing, kUnreadable };

/// Reads the whole file at `path` into `bytes`; anything but a regular file
/// is unreadable.
FileRead ReadWholeFile(const std::string& path, std::string& bytes);

/// Creates `directory` and any missing parents (mode 0700, as for a
/// settings directory); true when it exists afterwards.
bool MakeDirectories(const std::string& directory);

/// The directory part of `path` ("." when it has none).
std::string DirectoryOf(const std::string& path);

/// An exclusive advisory lock (flock) on a lock file, held while it lives.
/// Processes that take the same lock before they change a file do so one
/// after the other.
class FileLock {
 public:
  /// Waits up to `longest_wait` for the lock on `lock_path`, creating the
  /// lock file when missing. A process that holds the lock for longer (one
  /// that hangs, or holds it on purpose) makes it fail rather than wait for
  /// ever.
  FileLock(const std::string& lock_path, std::chrono::milliseconds longest_wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// False when the lock file could not be opened or locked.
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

/// Replaces the file at `path` (the target of a link) with `bytes` through a
/// ReplacementFile, on disk before the rename, so no reader ever sees half
/// a file and a crash leaves the old one. An existing file's permissions
/// are kept. False when any step fails; the old file then stays as it was.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace merrow
