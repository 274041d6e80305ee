#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/BackgroundTask.h"

namespace merrow {
namespace {

TEST(BackgroundTask, RunsTasksInOrderAndKeepsTheCallerAFewAhead) {
  BackgroundTask task;
  std::vector<int> ran;  // written only by the task's thread
  std::atomic<int> done{0};
  for (int i = 0; i < 50; ++i) {
    task.Queue(
        [&, i] {
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          ran.push_back(i);
          ++done;
        },
        3);
    // At most three are waiting or running once Queue returns.
    EXPECT_GE(done.load(), i + 1 - 3);
  }
  task.WaitUntil(1);
  EXPECT_GE(done.load(), 49);
  task.Wait();
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) expected.push_back(i);
  EXPECT_EQ(ran, expected);
}

TEST(BackgroundTask, AFailureIsRaisedToTheCallerAndTheTasksAfterItDoNotRun) {
  BackgroundTask task;
  std::atomic<bool> release{false};
  std::atomic<int> ran{0};
  task.Queue(
      [&] {
        while (!release) std::this_thread::yield();
      },
      3);
  task.Queue([] { throw std::runtime_error("read failed"); }, 3);
  task.Queue([&] { ++ran; }, 3);
  release = true;
  EXPECT_THROW(task.Wait(), std::runtime_error);
  EXPECT_EQ(ran.load(), 0);
  // Raised once; the task goes on with what comes next.
  task.Start([&] { ++ran; });
  task.Wait();
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace merrow
