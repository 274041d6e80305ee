#include "common/FileLock.h"

#include <cerrno>
#include <thread>

#include "common/FileSystem.h"

namespace merrow {

FileLock::FileLock(const std::string& lock_path, std::chrono::milliseconds longest_wait) {
  fd_ = OpenOrCreate(lock_path);
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + longest_wait;
  for (;;) {
    if (TryLockFile(fd_)) return;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  CloseFile(fd_);
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ >= 0) CloseFile(fd_);  // closing releases the lock
}

}  // namespace merrow
