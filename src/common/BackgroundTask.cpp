#include "common/BackgroundTask.h"

#include <utility>

namespace merrow {

BackgroundTask::BackgroundTask() : thread_([this] { RunWhatComes(); }) {}

BackgroundTask::~BackgroundTask() {
  {
    std::unique_lock lock(mutex_);
    WaitLocked(lock);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundTask::RunWhatComes() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) return;
    std::function<void()> task = std::move(task_);
    lock.unlock();
    std::exception_ptr raised;
    try {
      task();
    } catch (...) {
      raised = std::current_exception();
    }
    lock.lock();
    raised_ = raised;
    busy_ = false;
    changed_.notify_all();
  }
}

std::exception_ptr BackgroundTask::WaitLocked(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
  return std::exchange(raised_, nullptr);
}

void BackgroundTask::Start(std::function<void()> task) {
  {
    std::unique_lock lock(mutex_);
    if (std::exception_ptr raised = WaitLocked(lock)) std::rethrow_exception(raised);
    task_ = std::move(task);
    busy_ = true;
  }
  changed_.notify_all();
}

void BackgroundTask::Wait() {
  std::unique_lock lock(mutex_);
  if (std::exception_ptr raised = WaitLocked(lock)) std::rethrow_exception(raised);
}

}  // namespace merrow
