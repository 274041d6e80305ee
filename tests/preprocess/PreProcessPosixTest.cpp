// The pre-processing run on POSIX systems: a file size limit, and an output
// that cannot be created, made with a symbolic link.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/TextReader.h"
#include "preprocess/PreProcess.h"
#include "preprocess/PreProcessFixture.h"
#include "preprocess/PreProcessRun.h"
#include "support/ChildProcess.h"
#include "support/LineLists.h"
#include "support/MemoryOutputs.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::CrLfLines;
using test::PreProcessFixture;
using test::ReadFile;
using test::TempDir;
using PreProcessing = PreProcessFixture;

long EntriesIn(const std::string& directory) {
  return std::distance(std::filesystem::directory_iterator(directory), {});
}

TEST_F(PreProcessing, AFullDiskEndsTheRun) {
  // A small output fails only when it is written at the close; a large one
  // while the run goes on. Either way nothing of the run is left.
  std::string large;
  while (large.size() < 6 * 1000 * 1000) large += "  x := 'A'; { a comment }\r\n";
  for (const std::string& bytes : {std::string("x\r\n"), large}) {
    SCOPED_TRACE(bytes.size());
    test::WriteFile(source, bytes);
    std::string shown = test::WithFileSizeLimit(2, [&] {
      try {
        Run();
      } catch (const Failure& failure) {
        return std::to_string(failure.Code());
      }
      return std::string("a full disk passed unnoticed");
    });
    if (shown.starts_with(test::kSkipPrefix)) GTEST_SKIP() << shown;
    EXPECT_EQ(shown, std::to_string(kDiskFull));
    EXPECT_EQ(EntriesIn(dir.Path()), 1) << "a new file was left";
  }
}

TEST_F(PreProcessing, CreatesTheCompilerSourceBeforeTheStringData) {
  test::WriteFile(source, "x\r\n");
  ASSERT_EQ(::symlink("demo.p51", dir.File("demo.p51").c_str()), 0);  // a link to itself
  try {
    Run();
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "Invalid filename");
  }
  EXPECT_FALSE(test::Exists(dir.File("demo.asi")));
  EXPECT_EQ(EntriesIn(dir.Path()), 2) << "a new file was left";

  // Nothing was left open that stops the next run.
  ASSERT_EQ(::unlink(dir.File("demo.p51").c_str()), 0);
  Run();
  EXPECT_EQ(ReadFile(dir.File("demo.p51")), "x\r\n");
}

}  // namespace
}  // namespace merrow
