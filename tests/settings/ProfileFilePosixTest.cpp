// Profile files on POSIX systems: permission bits, symbolic links, and a
// process that holds the lock.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Failure.h"
#include "settings/ProfileFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace merrow {
namespace test {
/// The failure text of writing `value` to `file` (ProfileFileTest.cpp).
std::string WriteFailureText(ProfileFile& file, std::string_view value);
}  // namespace test

namespace {

using test::WriteFailureText;

using test::CrLfLines;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(ProfileFile, KeepsTheFilesPermissionsAndLinks) {
  TempDir dir;
  WriteFile(dir.File("real.ini"), "[project]\npath=old\n");
  ASSERT_EQ(::chmod(dir.File("real.ini").c_str(), 0640), 0);
  ASSERT_EQ(::symlink("real.ini", dir.File("merrow.ini").c_str()), 0);
  ProfileFile(dir.File("merrow.ini")).WriteString("project", "path", "new");
  struct stat st;
  ASSERT_EQ(::lstat(dir.File("merrow.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(dir.File("real.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadFile(dir.File("real.ini")), "[project]\npath=new\n");
}

TEST(ProfileFile, AReadOnlyDirectoryRaisesAndKeepsTheOldFile) {
  // Root writes into read-only directories: as root (how CI runs), the
  // write is tried by a child that has become the user nobody, in a folder
  // of nobody's own.
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  TempDir dir;
  const std::string folder = dir.File("read-only");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  WriteFile(folder + "/merrow.ini", "[project]\npath=old\n");
  if (root) {
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0711), 0);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown((folder + "/merrow.ini").c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
  std::string shown = test::InChild([&] {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      return std::string("cannot become nobody: ") + std::strerror(errno);
    ProfileFile file(folder + "/merrow.ini");
    return WriteFailureText(file, "new");
  });
  EXPECT_EQ(shown, "Unable to write to merrow.ini");
  EXPECT_EQ(ReadFile(folder + "/merrow.ini"), "[project]\npath=old\n");
  ::chmod(folder.c_str(), 0700);  // so that the folder goes with the test's
}

TEST(ProfileFile, CreatesMissingDirectories) {
  TempDir dir;
  ProfileFile file(dir.File("config/merrow/merrow.ini"));
  file.WriteString("project", "path", "x");
  EXPECT_EQ(ReadFile(dir.File("config/merrow/merrow.ini")), "[project]\r\npath=x\r\n");
  struct stat st;
  ASSERT_EQ(::stat(dir.File("config").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(ProfileFile, AReadOnlyFileSystemRaisesAndKeepsTheOldFile) {
  // Permission bits do not stop root; a read-only mount stops everyone. The
  // mount is made in a child of its own, and seen by it alone.
  TempDir dir;
  std::string result = test::InChild([&] {
    if (std::string refused = test::MountPrivateTmpfs(dir.Path(), "size=64k"); !refused.empty())
      return test::kSkipPrefix + refused;
    WriteFile(dir.File("merrow.ini"), "[project]\npath=old\n");
    if (std::string refused = test::RemountTmpfs(dir.Path(), true, ""); !refused.empty())
      return test::kSkipPrefix + refused;
    ProfileFile file(dir.File("merrow.ini"));
    std::string shown = WriteFailureText(file, "new");
    std::string kept = ReadFile(dir.File("merrow.ini"));
    test::RemountTmpfs(dir.Path(), false, "");
    file.WriteString("project", "path", "new");
    return shown + " | " + kept + " | " + file.ReadString("project", "path", "");
  });
  if (result.starts_with(test::kSkipPrefix)) GTEST_SKIP() << result;
  EXPECT_EQ(result, "Unable to write to merrow.ini | [project]\npath=old\n | new");
}

}  // namespace
}  // namespace merrow
