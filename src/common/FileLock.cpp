#include "common/FileLock.h"

#include <cerrno>
#include <thread>

#include "common/FileSystem.h"

namespace merrow {

FileLock::FileLock(const std::string& lock_path, std::chrono::milliseconds longest_wait)
    : path_(lock_path) {
  const auto deadline = std::chrono::steady_clock::now() + longest_wait;
  auto wait_on = [&] {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
  };
  bool removed_under_us = false;
  for (;;) {
    fd_ = OpenOrCreate(path_);
    // Once a holder has removed the file, opening it again may fail for a
    // moment where the system keeps a removed file's name until it closes.
    if (fd_ < 0) {
      if (removed_under_us && wait_on()) continue;
      return;
    }
    bool locked = TryLockFile(fd_);
    while (!locked && errno == EWOULDBLOCK && wait_on()) locked = TryLockFile(fd_);
    if (!locked) {
      Fail();
      return;
    }
    // The holder before us removed the file as it let go: this lock is on a
    // file nobody else will lock again; take the one that has the name now.
    if (InfoOfOpen(fd_).SameFile(InfoOf(path_))) return;
    CloseFile(fd_);
    fd_ = -1;
    removed_under_us = true;
    if (!wait_on()) return;
  }
}

void FileLock::Fail() {
  CloseFile(fd_);
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  // Removed while still held, so that no one finds a name without a lock
  // and takes it for free: a waiter on this file sees it has gone and opens
  // the name again. Nothing is left beside the file the lock guards.
  RemoveFile(path_.c_str());
  CloseFile(fd_);  // closing releases the lock
}

}  // namespace merrow
