// Replacement files on POSIX systems: symbolic links, and writers at the
// same time. Windows refuses to replace a file while anyone has it open,
// even for a moment, and eight writers of one file keep it open nearly all
// the time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/Failure.h"
#include "common/ReplacementFile.h"
#include "support/ReplacingFiles.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::OtherNames;
using test::ReadFile;
using test::Replaced;
using test::TempDir;

TEST(ReplacementFile, RunsAtTheSameTimeNeverTakeEachOthersNewFiles) {
  // Each writer's sweep for leftovers meets the others' new files at every
  // stage of their lives: a file still being created must not look left.
  TempDir dir;
  const std::string path = dir.File("demo.p51");
  std::vector<std::string> failures(8);
  std::vector<std::thread> writers;
  for (size_t i = 0; i < failures.size(); ++i)
    writers.emplace_back([&, i] {
      for (int round = 0; round < 300 && failures[i].empty(); ++round)
        failures[i] = Replaced(path, "writer " + std::to_string(i) + "\r\n");
    });
  for (std::thread& writer : writers) writer.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  EXPECT_TRUE(ReadFile(path).starts_with("writer "));
  EXPECT_EQ(OtherNames(dir.Path(), "demo.p51"), std::vector<std::string>{});
}

TEST(ReplacementFile, AnOutputInALoopOfLinksIsNamedAsGiven) {
  TempDir dir;
  std::filesystem::create_symlink("loop2", dir.File("loop1"));
  std::filesystem::create_symlink("loop1", dir.File("loop2"));
  std::filesystem::create_symlink("loop1", dir.File("demo.p51"));
  try {
    ReplacementFile file(dir.File("demo.p51"));
    ADD_FAILURE() << "made a file in a loop of links";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Path(), dir.File("demo.p51"));
  }
}

}  // namespace
}  // namespace merrow
