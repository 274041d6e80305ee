#pragma once

#include <chrono>
#include <string>

namespace merrow {

/// An exclusive lock (TryLockFile) on a lock file, held while it lives.
/// Processes that take the same lock before they change a file do so one
/// after the other. The lock file is there only while the lock is held: it
/// is removed as the lock goes, so no lock file stays beside what it guards.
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
  /// Gives up the open lock file without holding it.
  void Fail();
  /// After a refused open: true when the lock file is there but refused
  /// because a holder has removed it and not yet closed it.
  bool BeingRemoved() const;

  std::string path_;
  int fd_ = -1;
};

}  // namespace merrow
