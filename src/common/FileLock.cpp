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
  for (;;) {
    fd_ = OpenOrCreate(path_);
    if (fd_ < 0) {
      if (BeingRemoved() && wait_on()) continue;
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
    if (!wait_on()) return;
  }
}

bool FileLock::BeingRemoved() const {
  // Where the system keeps a removed file's name until the last one who has
  // it open closes it (Windows), opening it is refused for that moment, and
  // so is looking at it. A folder that refuses a new file has no file
  // there, and a directory of that name is no lock file.
  if (errno != EACCES) return false;
  FileInfo info = InfoOf(path_);
  return info.kind == FileKind::kRegular || (info.kind == FileKind::kMissing && errno == EACCES);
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
