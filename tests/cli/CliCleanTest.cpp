#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;

TEST(CliClean, RemovesTheDerivedFilesOnlyAndNamesThem) {
  TempDir dir;
  // The assembler's backups of its outputs (hex~) are derived files too.
  const char* derived[] = {"p51", "asi", "ila", "a51",  "l51",  "a80",  "lst",
                           "hex", "bin", "adf", "lst~", "hex~", "bin~", "adf~"};
  const char* kept[] = {"demo.p80", "demo.bat", "demo.board", "demo.txt", "other.p51"};
  for (const char* name : kept) test::WriteFile(dir.File(name), name);
  std::string expected;
  for (const char* ext : derived) {
    std::string path = dir.File(std::string("demo.") + ext);
    if (std::string(ext) == "ila") continue;  // a file that is not there is passed over
    if (std::string(ext) == "adf") {
      std::filesystem::create_directory(path);  // no file: kept
      continue;
    }
    test::WriteFile(path, ext);
    expected += "Removed " + path + "\n";
  }
  auto result = RunCli({"clean", dir.File("demo.p80")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, expected);
  for (const char* name : kept) EXPECT_EQ(ReadFile(dir.File(name)), name);
  for (const char* ext : derived)
    if (std::string(ext) != "adf") {
      EXPECT_FALSE(test::Exists(dir.File(std::string("demo.") + ext)));
    }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("demo.adf")));

  // A project named as a derived file is never removed by its own clean.
  test::WriteFile(dir.File("x.p51"), "source");
  EXPECT_EQ(RunCli({"clean", dir.File("x.p51")}).status, 0);
  EXPECT_EQ(ReadFile(dir.File("x.p51")), "source");
}

}  // namespace
}  // namespace merrow
