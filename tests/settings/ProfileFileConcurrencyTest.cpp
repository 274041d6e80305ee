// Several processes on one profile file at the same time, as when two
// instances of the program are running.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

constexpr int kKeysPerWriter = 150;
constexpr auto kTimeLimit = std::chrono::seconds(60);

std::string KeyName(int writer, int index) {
  return 'w' + std::to_string(writer) + 'k' + std::to_string(index);
}

/// Runs `work` in a child process, which exits 0 when it returns true.
pid_t Spawn(const std::function<bool()>& work) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  bool ok = false;
  try {
    ok = work();
  } catch (...) {
  }
  ::_exit(ok ? 0 : 1);
}

/// Waits for every child until the time limit; kills the ones still running
/// then. The exit statuses, -1 for a child that did not finish.
std::vector<int> WaitAll(const std::vector<pid_t>& children) {
  std::vector<int> statuses(children.size(), -1);
  std::vector<bool> done(children.size(), false);
  auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  size_t running = children.size();
  // A child that fork could not make is no child: waitpid and kill would
  // take -1 for every process there is.
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] <= 0) {
      done[i] = true;
      --running;
    }
  while (running > 0 && std::chrono::steady_clock::now() < deadline) {
    for (size_t i = 0; i < children.size(); ++i) {
      int wait_status = 0;
      if (done[i] || ::waitpid(children[i], &wait_status, WNOHANG) != children[i]) continue;
      done[i] = true;
      --running;
      statuses[i] = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (size_t i = 0; i < children.size(); ++i) {
    if (done[i]) continue;
    ::kill(children[i], SIGKILL);
    ::waitpid(children[i], nullptr, 0);
  }
  return statuses;
}

TEST(ProfileFileConcurrency, TwoWritersLoseNoKeyAndAReaderNeverSeesHalfAFile) {
  test::TempDir dir;
  const std::string path = dir.File("merrow.ini");
  ProfileFile(path).WriteString("anchor", "key", "present");

  std::vector<pid_t> children;
  for (int writer = 0; writer < 2; ++writer) {
    children.push_back(Spawn([&path, writer] {
      ProfileFile file(path);
      for (int i = 0; i < kKeysPerWriter; ++i)
        file.WriteString("keys", KeyName(writer, i), std::to_string(i));
      return true;
    }));
  }
  // The reader goes on until it sees both writers' last keys; a file read
  // half-written would lack the anchor at the top.
  children.push_back(Spawn([&path] {
    ProfileFile file(path);
    std::string last = std::to_string(kKeysPerWriter - 1);
    for (;;) {
      if (file.ReadString("anchor", "key", "") != "present") return false;
      if (file.ReadString("keys", KeyName(0, kKeysPerWriter - 1), "") == last &&
          file.ReadString("keys", KeyName(1, kKeysPerWriter - 1), "") == last)
        return true;
    }
  }));

  std::vector<int> statuses = WaitAll(children);
  EXPECT_EQ(statuses, (std::vector<int>{0, 0, 0})) << "-1: did not finish in time";
  ProfileFile file(path);
  int lost = 0;
  for (int writer = 0; writer < 2; ++writer)
    for (int i = 0; i < kKeysPerWriter; ++i)
      if (file.ReadString("keys", KeyName(writer, i), "lost") != std::to_string(i)) ++lost;
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(file.ReadString("anchor", "key", ""), "present");
}

}  // namespace
}  // namespace merrow
