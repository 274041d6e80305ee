// Settings files that are not what the store writes: bytes that are not
// text, a huge file, lines of a megabyte, and a write that the disk cannot
// take. Reads give what is there (or the defaults), a write changes only its
// own key or raises, and the store goes on working.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "common/Failure.h"
#include "common/FileLock.h"
#include "faults/FaultFixture.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace merrow::test {
namespace {

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

/// The added key when a write goes to a file that does not hold it: the
/// old bytes stay as they were, the new lines come after them.
void ExpectOldBytesThenKey(const std::string& path, const std::string& old_bytes) {
  std::string now = ReadFile(path);
  ASSERT_GE(now.size(), old_bytes.size());
  EXPECT_TRUE(now.compare(0, old_bytes.size(), old_bytes) == 0) << "the old bytes changed";
  EXPECT_NE(now.find("[compiler]"), std::string::npos);
}

TEST(SettingsFaults, AFileThatIsNotText) {
  // Binary bytes, NUL bytes, invalid UTF-8, lone CRs: no key in them.
  TempDir dir;
  std::string path = dir.File("merrow.ini");
  std::string bytes = RandomBytes(64 * 1024, 1);
  for (char& c : bytes)
    if (c == '[' || c == '=') c = '?';  // so that no section or key is found by chance
  WriteFile(path, bytes);
  Settings settings(path);
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "8000");
  EXPECT_EQ(settings.Read(keys::kProjectPath), keys::kProjectPath.default_value);
  settings.Write(keys::kCompilerStart, "4000");
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "4000");
  ExpectOldBytesThenKey(path, bytes);
}

TEST(SettingsFaults, AHugeFile) {
  TempDir dir;
  std::string path = dir.File("merrow.ini");
  std::string bytes = "[compiler]\r\nstart=2000\r\n";
  for (int i = 0; bytes.size() < 32 * 1024 * 1024; ++i)
    bytes += "; comment line " + std::to_string(i) + "\r\n";
  WriteFile(path, bytes);
  Settings settings(path);
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "2000");
  settings.Write(keys::kProjectPath, "/home/ann/demo.p80");
  EXPECT_EQ(settings.Read(keys::kProjectPath), "/home/ann/demo.p80");
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "2000");
  std::string now = ReadFile(path);
  EXPECT_TRUE(now.starts_with(bytes)) << "the old bytes changed";
}

TEST(SettingsFaults, LinesOfAMegabyte) {
  TempDir dir;
  std::string path = dir.File("merrow.ini");
  const std::string long_comment = ";" + std::string(1 << 20, 'c');
  const std::string long_value(1 << 20, 'v');
  std::string bytes = CrLfLines({long_comment, "[project]", "path=" + long_value,
                                 std::string(1 << 20, ' ') + "[compiler]", "stop=true"});
  WriteFile(path, bytes);
  Settings settings(path);
  EXPECT_EQ(settings.Read(keys::kProjectPath), long_value);
  EXPECT_EQ(settings.Read(keys::kCompilerStop), "true");
  settings.Write(keys::kCompilerStop, "false");
  settings.Write(keys::kAssemblerPath, "/usr/bin/asm51");
  EXPECT_EQ(settings.Read(keys::kCompilerStop), "false");
  EXPECT_EQ(settings.Read(keys::kAssemblerPath), "/usr/bin/asm51");
  EXPECT_EQ(ReadFile(path), CrLfLines({long_comment, "[project]", "path=" + long_value,
                                       std::string(1 << 20, ' ') + "[compiler]", "stop=false",
                                       "[assembler]", "path=/usr/bin/asm51"}));
}

TEST(SettingsFaults, ASettingsFileThatIsNoRegularFileReadsAsAbsent) {
  // A FIFO would hold the read at its open for ever, /dev/zero would fill
  // the memory. A FIFO is not replaced by a write either.
  TempDir dir;
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.ini").c_str()), 0);
  EXPECT_EQ(Settings(dir.File("zero.ini")).Read(keys::kCompilerStart), "8000");
  ASSERT_EQ(::mkfifo(dir.File("merrow.ini").c_str(), 0600), 0);
  Settings settings(dir.File("merrow.ini"));
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "8000");
  try {
    settings.Write(keys::kCompilerStart, "4000");
    ADD_FAILURE() << "written";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "Unable to write to merrow.ini");
  }
  struct stat st;
  ASSERT_EQ(::lstat(dir.File("merrow.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(SettingsFaults, ASettingsFileHeldByAnotherProcess) {
  // Another process that holds the file's lock and does not let go (hung,
  // or on purpose): a write waits a while, then is refused, not for ever.
  TempDir dir;
  std::string path = dir.File("merrow.ini");
  const std::string old_file = "[project]\r\npath=old\r\n";
  WriteFile(path, old_file);
  ProfileFile file(path, std::chrono::milliseconds(200));
  std::string shown = "no failure";
  {
    // The child keeps the lock until it is ended.
    HoldingChild holder(
        [&] { return (new FileLock(path + ".lock", std::chrono::milliseconds(0)))->Held(); });
    ASSERT_TRUE(holder.Holds());
    try {
      file.WriteString("project", "path", "new");
    } catch (const Failure& failure) {
      shown = failure.Text();
    }
  }
  EXPECT_EQ(shown, "Unable to write to merrow.ini");
  EXPECT_EQ(ReadFile(path), old_file);

  file.WriteString("project", "path", "new");
  EXPECT_EQ(file.ReadString("project", "path", ""), "new");
}

TEST(SettingsFaults, AWriteTheDiskCannotTakeKeepsTheOldFile) {
  // A file-size limit below the new file's size: the temporary file cannot
  // be written whole, so the old file must stay and no temporary file stay.
  TempDir dir;
  std::string path = dir.File("merrow.ini");
  const std::string old_file = "[project]\r\npath=/home/ann/demo.p80\r\n";
  WriteFile(path, old_file);
  std::string shown = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string(kSkipPrefix) + "no setrlimit";
    try {
      Settings(path).Write(keys::kProjectPath, std::string(8192, 'x'));
    } catch (const Failure& failure) {
      return failure.Text();
    }
    return std::string("no failure");
  });
  if (shown.starts_with(kSkipPrefix)) GTEST_SKIP() << shown;
  EXPECT_EQ(shown, "Unable to write to merrow.ini");
  DirectoryContents left = ContentsOf(dir.Path());
  left.erase("merrow.ini.lock");
  EXPECT_EQ(left, (DirectoryContents{{"merrow.ini", old_file}}));

  Settings settings(path);
  settings.Write(keys::kProjectPath, std::string(8192, 'x'));
  EXPECT_EQ(settings.Read(keys::kProjectPath), std::string(8192, 'x'));
}

}  // namespace
}  // namespace merrow::test
