#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace merrow {

/// Runs tasks on a thread of its own, one after the other in the order they
/// were given, so that the caller can go on meanwhile: a large file is read
/// ahead and written behind this way. What a task raises is raised to the
/// caller when it next gives or waits for a task; the tasks given after the
/// one that raised are not run.
class BackgroundTask {
 public:
  BackgroundTask();
  /// Waits for the tasks given, without raising what they raised.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  /// Waits for the tasks given, then starts `task`. Raises what a task
  /// raised; `task` is then not started.
  void Start(std::function<void()> task) { Queue(std::move(task), 1); }
  /// Waits until fewer than `most` tasks are waiting or running, then adds
  /// `task` after them. Raises what a task raised; `task` is then not added.
  void Queue(std::function<void()> task, size_t most);
  /// Waits for the tasks given; raises what one of them raised.
  void Wait() { WaitUntil(0); }
  /// Waits until at most `left` tasks are waiting or running, so that all
  /// but the last `left` given are done; raises what one of them raised.
  void WaitUntil(size_t left);

 private:
  void RunWhatComes();
  /// Waits with `lock` held until at most `left` tasks are waiting or
  /// running; returns what a task raised, if one did.
  std::exception_ptr WaitLocked(std::unique_lock<std::mutex>& lock, size_t left);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;  // the one running first
  bool stopping_ = false;
  std::exception_ptr raised_;
  std::thread thread_;
};

}  // namespace merrow
