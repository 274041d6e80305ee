/*
 * Callers and the worker thread share one deque under one mutex, and both wait on one condition
 * variable for it to change. A task stays at the front while it runs, so the deque's size counts
 * it too. A raised exception is kept until the next wait takes it.
 */
#include "common/BackgroundTask.h"

#include <utility>

namespace merrow {

// thread_ is declared last, so the mutex and deque exist before the thread uses them.
BackgroundTask::BackgroundTask() : thread_([this] { RunWhatComes(); }) {}

BackgroundTask::~BackgroundTask() {
  {
    std::unique_lock lock(mutex_);
    WaitLocked(lock, 0);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundTask::RunWhatComes() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !tasks_.empty() || stopping_; });
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    lock.unlock();
    std::exception_ptr raised;
    try {
      task();
    } catch (...) {
      raised = std::current_exception();
    }
    lock.lock();
    tasks_.pop_front();
    if (raised) {
      raised_ = raised;
      tasks_.clear();  // they depended on the one that failed
    }
    changed_.notify_all();
  }
}

std::exception_ptr BackgroundTask::WaitLocked(std::unique_lock<std::mutex>& lock, size_t left) {
  changed_.wait(lock, [this, left] { return tasks_.size() <= left; });
  return std::exchange(raised_, nullptr);
}

void BackgroundTask::Queue(std::function<void()> task, size_t most) {
  {
    std::unique_lock lock(mutex_);
    // With `most` 3 this waits until 2 are left; `most` must be at least 1, as 0 - 1 wraps to the
    // largest size_t.
    if (std::exception_ptr raised = WaitLocked(lock, most - 1)) std::rethrow_exception(raised);
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void BackgroundTask::WaitUntil(size_t left) {
  std::unique_lock lock(mutex_);
  if (std::exception_ptr raised = WaitLocked(lock, left)) std::rethrow_exception(raised);
}

}  // namespace merrow
