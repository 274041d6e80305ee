// merrow-cli preprocess on POSIX systems: a file failure made with a symbolic link.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::RunCli;
using test::TempDir;

TEST(CliPreprocess, AFailurePrintsItsTextWithAFullStop) {
  TempDir dir;
  test::WriteFile(dir.File("demo.p80"), "x\n");
  ASSERT_EQ(::symlink("demo.asi", dir.File("demo.asi").c_str()), 0);  // a link to itself
  auto result = RunCli({"preprocess", dir.File("demo.p80")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Invalid filename.\n" + dir.File("demo.asi") + "\n");
}

}  // namespace
}  // namespace merrow
