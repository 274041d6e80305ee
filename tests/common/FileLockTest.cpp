// The lock that keeps writers of one file one after the other, and leaves
// no lock file beside it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/FileLock.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr std::chrono::milliseconds kPatience{20000};

TEST(FileLock, IsHeldAloneAndLeavesNoFile) {
  TempDir dir;
  const std::string lock_path = dir.File("demo.board.lock");
  {
    FileLock lock(lock_path, kPatience);
    ASSERT_TRUE(lock.Held());
    FileLock second(lock_path, std::chrono::milliseconds(50));
    EXPECT_FALSE(second.Held());
  }
  EXPECT_FALSE(Exists(lock_path));
  FileLock again(lock_path, std::chrono::milliseconds(0));
  EXPECT_TRUE(again.Held());
}

TEST(FileLock, WritersWaitingOnARemovedLockFileStillGoOneAtATime) {
  // Each writer adds one to a count under the lock. A waiter that gets the
  // lock of a file its holder has just removed, while a newcomer locks the
  // new file of that name, would be a second writer at once: a count lost.
  TempDir dir;
  const std::string count_path = dir.File("count");
  const std::string lock_path = count_path + ".lock";
  WriteFile(count_path, "0");
  constexpr int kWriters = 4;
  constexpr int kRounds = 100;
  std::vector<int> refused(kWriters, 0);
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&, i] {
      for (int round = 0; round < kRounds; ++round) {
        FileLock lock(lock_path, kPatience);
        if (!lock.Held()) {
          ++refused[i];
          continue;
        }
        // Empty only while another writer writes it: a fault of the lock.
        std::string text = ReadFile(count_path);
        int count = text.empty() ? -kWriters * kRounds : std::stoi(text);
        WriteFile(count_path, std::to_string(count + 1));
      }
    });
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(refused, std::vector<int>(kWriters, 0));
  EXPECT_EQ(ReadFile(count_path), std::to_string(kWriters * kRounds));
  EXPECT_FALSE(Exists(lock_path));
}

}  // namespace
}  // namespace merrow
