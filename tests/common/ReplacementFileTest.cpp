/*
 * Replaces files in a temporary folder through test::Replaced, whose result must be empty, and
 * then looks at what else lies in that folder. The first test tries long names, the second plants
 * leftovers and checks which of them the next replacement sweeps away. Order matters in the
 * second: the leftovers must be there, with their ages set, before the replacement runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/ReplacementFile.h"
#include "support/ReplacingFiles.h"
#include "support/TempDir.h"

namespace merrow {

namespace {

using test::OtherNames;
using test::ReadFile;
using test::Replaced;
using test::TempDir;

TEST(ReplacementFile, ReplacesAFileWhoseNameIsAsLongAsTheFileSystemTakes) {
  TempDir dir;
  for (size_t length : {200u, 240u, 250u, 255u}) {
    // The extension takes 4 of the length, so 255 gives 251 letters and ".p51".
    const std::string name = std::string(length - 4, 'n') + ".p51";
    const std::string path = dir.File(name);
    EXPECT_EQ(Replaced(path, "old\r\n"), "") << length;
    EXPECT_EQ(Replaced(path, "new\r\n"), "") << length;
    EXPECT_EQ(ReadFile(path), "new\r\n") << length;
    // The output itself goes first, so that whatever is still listed was left by the two
    // replacements.
    std::filesystem::remove(path);
    EXPECT_EQ(OtherNames(dir.Path(), ""), std::vector<std::string>{}) << length;
  }
}

TEST(ReplacementFile, RemovesOnlyWhatNoRunHoldsOrCanStillLock) {
  TempDir dir;
  const std::string path = dir.File("demo.p51");
  const std::string cut = std::string(251, 'c') + ".p51";  // the longest name
  // A dot, 242 letters and the 12 characters of the ending make 255, so the end of the long name
  // is cut off to make room.
  const std::string cut_leftover = "." + cut.substr(0, 242) + "~99999-3.tmp";
  ASSERT_EQ(cut_leftover.size(), 255u);
  struct Case {
    std::string name;
    bool old;
    bool removed;
  } const cases[] = {
      {".demo.p51~99999-0.tmp", false, true},     // a killed run's new file
      {".demo.p51~99999-1.new", false, false},    // may be locked in a moment
      {".demo.p51~99999-2.new", true, true},      // was never locked
      {".demo.p51~99999-4.tmp.x", false, false},  // names of other shapes
      {".demo.p51~99999.tmp", false, false},
      {"demo.p51~99999-5.tmp", false, false},
      {".xdemo.p51~99999-6.tmp", false, false},
      {"." + cut.substr(0, 200) + "~99999-7.tmp", false, false},  // not cut to the end
  };
  for (const Case& c : cases) {
    test::WriteFile(dir.File(c.name), "left\r\n");
    // The age is set after the write, which would make the file new again.
    if (c.old)
      std::filesystem::last_write_time(
          dir.File(c.name),
          std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
  }
  test::WriteFile(dir.File(cut_leftover), "left\r\n");

  ASSERT_EQ(Replaced(path, "new\r\n"), "");
  for (const Case& c : cases) EXPECT_EQ(!test::Exists(dir.File(c.name)), c.removed) << c.name;
  ASSERT_EQ(Replaced(dir.File(cut), "new\r\n"), "");
  EXPECT_FALSE(test::Exists(dir.File(cut_leftover)));
}

}  // namespace
}  // namespace merrow
