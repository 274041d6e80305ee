#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace merrow {

/// Runs tasks on a thread of its own, one at a time, so that the caller can
/// go on meanwhile: a large file is read ahead and written behind this way.
/// What a task raises is raised to the caller when it waits for the task.
class BackgroundTask {
 public:
  BackgroundTask();
  /// Waits for the task in progress, without raising what it raised.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  /// Waits for the task in progress, then starts `task`. Raises what the
  /// task waited for raised; `task` is then not started.
  void Start(std::function<void()> task);
  /// Waits for the task in progress; raises what it raised.
  void Wait();

 private:
  void RunWhatComes();
  /// Waits with `lock` held; returns what the task raised, if it did.
  std::exception_ptr WaitLocked(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> task_;
  bool busy_ = false;
  bool stopping_ = false;
  std::exception_ptr raised_;
  std::thread thread_;
};

}  // namespace merrow
