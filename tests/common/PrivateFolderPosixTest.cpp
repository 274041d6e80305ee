/*
 * Checks that making a private folder removes those left by ended runs and spares the rest. A
 * folder is removed only if it has the same name prefix and a lock file that nobody holds. The
 * test points TMPDIR at a folder of its own, so that the sweep sees just what was put there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/FileLock.h"
#include "common/PrivateFolder.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

/// The temporary folder moved into a test's own while it lives.
struct OwnTemporaryFolder {
  test::TempDir dir;
  // Read before the constructor body changes the variable. An empty value is treated as unset when
  // it is restored.
  std::string before = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  OwnTemporaryFolder() { ::setenv("TMPDIR", dir.Path().c_str(), 1); }
  ~OwnTemporaryFolder() {
    if (before.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", before.c_str(), 1);
  }
};

TEST(PrivateFolder, ANewRunSweepsTheFoldersOfRunsThatAreGoneOnly) {
  OwnTemporaryFolder temporary;
  auto made = [&](const std::string& name, bool lock_file) {
    std::string path = temporary.dir.File(name);
    std::filesystem::create_directory(path);
    test::WriteFile(path + "/program.hex", "x");
    if (lock_file) test::WriteFile(path + "/" + PrivateFolder::kLockName, "");
    return path;
  };
  std::string killed = made("merrow-simulate-AAAAAA", true);  // its lock is free
  std::string live = made("merrow-simulate-BBBBBB", true);
  // Taken without waiting and held to the end of the test, which marks this folder as in use.
  FileLock held(live + "/" + PrivateFolder::kLockName, std::chrono::milliseconds(0));
  ASSERT_TRUE(held.Held());
  std::string unlocked = made("merrow-simulate-CCCCCC", false);  // another's, or being made
  std::string other = made("other-simulate-DDDDDD", true);
  {
    PrivateFolder folder("merrow-simulate");
    ASSERT_TRUE(folder.Made()) << folder.Problem();
    EXPECT_TRUE(std::filesystem::exists(folder.File(PrivateFolder::kLockName)));
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(live + "/program.hex"));
    EXPECT_TRUE(std::filesystem::exists(unlocked + "/program.hex"));
    EXPECT_TRUE(std::filesystem::exists(other + "/program.hex"));
  }
  // Gone with its lock file when it ends.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temporary.dir.Path()),
                          std::filesystem::directory_iterator()),
            3);
}

}  // namespace
}  // namespace merrow
