/*
 * Hands one buffer at a time to a writing thread: the caller sets busy_, the thread clears it, and
 * one condition variable announces both. The bytes are viewed, not copied. A write's errno stays
 * in error_ until the next Write or Wait throws it, or the destructor drops it.
 */
#include "common/BackgroundWriter.h"

#include <cerrno>

#include "common/Failure.h"
#include "common/FileSystem.h"

namespace merrow {

BackgroundWriter::BackgroundWriter(int fd) : fd_(fd), thread_([this] { WriteWhatComes(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::unique_lock lock(mutex_);
    WaitLocked(lock);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::WriteWhatComes() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) return;
    std::string_view bytes = pending_;
    lock.unlock();
    // errno is read before lock.lock(), which could change it.
    int error = WriteFully(fd_, bytes) ? 0 : errno;
    lock.lock();
    error_ = error;
    busy_ = false;
    changed_.notify_all();
  }
}

int BackgroundWriter::WaitLocked(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
  // Taking the error clears it, so one failure is raised once.
  int error = error_;
  error_ = 0;
  return error;
}

void BackgroundWriter::Write(std::string_view bytes) {
  {
    std::unique_lock lock(mutex_);
    if (int error = WaitLocked(lock)) throw FileFailureFromErrno(error);
    pending_ = bytes;
    busy_ = true;
  }
  changed_.notify_all();
}

void BackgroundWriter::Wait() {
  std::unique_lock lock(mutex_);
  if (int error = WaitLocked(lock)) throw FileFailureFromErrno(error);
}

}  // namespace merrow
