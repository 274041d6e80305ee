// Text writers on POSIX systems: permission bits, symbolic links and a file size limit.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "common/Failure.h"
#include "common/TextWriter.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::TempDir;

TEST(TextWriter, EndsEveryLineWithCrLfAndReplacesTheFileWholeKeepingItsMode) {
  TempDir dir;
  std::string path = dir.File("out.txt");
  const std::string old_bytes = "old content that is longer than the new one";
  test::WriteFile(path, old_bytes);
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  TextWriter writer(path);
  writer.WriteLine("one");
  writer.WriteLine("");
  writer.WriteLine(std::string(100000, 'y'));
  writer.Close();
  EXPECT_EQ(test::ReadFile(path), old_bytes) << "replaced before Replace";
  writer.Replace();
  EXPECT_EQ(test::ReadFile(path), "one\r\n\r\n" + std::string(100000, 'y') + "\r\n");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST(TextWriter, ALinkStaysALinkAndItsTargetIsReplaced) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("elsewhere").c_str(), 0700), 0);
  test::WriteFile(dir.File("elsewhere/real.txt"), "old");
  ASSERT_EQ(::symlink("elsewhere/real.txt", dir.File("out.txt").c_str()), 0);
  ASSERT_EQ(::symlink("out.txt", dir.File("second.txt").c_str()), 0);
  ASSERT_EQ(::symlink("elsewhere/new.txt", dir.File("dangling.txt").c_str()), 0);
  for (const char* name : {"second.txt", "dangling.txt"}) {
    TextWriter writer(dir.File(name));
    writer.WriteLine(name);
    writer.Close();
    writer.Replace();
  }
  struct stat st;
  ASSERT_EQ(::lstat(dir.File("out.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(test::ReadFile(dir.File("elsewhere/real.txt")), "second.txt\r\n");
  EXPECT_EQ(test::ReadFile(dir.File("elsewhere/new.txt")), "dangling.txt\r\n");
}

TEST(TextWriter, ReportsAFullDiskWhileWritingAndOnClose) {
  // A file-size limit refuses the writes past it (EFBIG) as a full disk
  // does. A short line stays buffered until Close, which must report it;
  // many lines are refused while they are written.
  TempDir dir;
  for (int lines : {1, 4000}) {
    std::string shown = test::InChild([&] {
      ::signal(SIGXFSZ, SIG_IGN);  // as the front ends set it up
      struct rlimit limit = {500, 500};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return std::string(test::kSkipPrefix) + "no setrlimit";
      try {
        TextWriter writer(dir.File("out.txt"));
        for (int i = 0; i < lines; ++i) writer.WriteLine(std::string(1000, 'x'));
        writer.Close();
      } catch (const Failure& failure) {
        return std::to_string(failure.Code()) + " " + failure.Text();
      }
      return std::string("a full disk passed unnoticed");
    });
    if (shown.starts_with(test::kSkipPrefix)) GTEST_SKIP() << shown;
    EXPECT_EQ(shown, std::to_string(kDiskFull) + " Disk full") << lines << " lines";
    EXPECT_FALSE(test::Exists(dir.File("out.txt")));
  }
}

}  // namespace
}  // namespace merrow
