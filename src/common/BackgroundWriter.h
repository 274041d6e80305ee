#pragma once

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace merrow {

/// Writes buffers to a file on a thread of its own, one at a time, so that
/// the caller fills its next buffer while the system copies the last one.
/// Failures are raised to the caller at its next call.
class BackgroundWriter {
 public:
  explicit BackgroundWriter(int fd);
  /// Waits for the write in progress, without raising its failure.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  /// Waits for the write in progress, then starts writing `bytes`, which
  /// must stay as they are until the next call. Raises the failure of the
  /// write waited for; `bytes` are then not written.
  void Write(std::string_view bytes);
  /// Waits for the write in progress; raises its failure.
  void Wait();

 private:
  void WriteWhatComes();
  /// Waits for the write in progress, with `lock` held; returns its errno.
  int WaitLocked(std::unique_lock<std::mutex>& lock);

  const int fd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string_view pending_;
  bool busy_ = false;
  bool stopping_ = false;
  int error_ = 0;
  std::thread thread_;
};

}  // namespace merrow
