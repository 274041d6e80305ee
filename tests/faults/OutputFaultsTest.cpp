// Outputs that cannot be written: a read-only directory, a full disk, a file
// held by another process, a FIFO. Each run ends with the failure's text,
// leaves the user's files and the earlier outputs as they were, and a later
// run, with the fault gone, works.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "faults/FaultFixture.h"
#include "support/ChildProcess.h"

namespace merrow::test {
namespace {

using OutputFaults = FaultFixture;

/// What a child reports on the faulty run, the files it left, and the run
/// after the fault, in one text to compare.
std::string Report(const std::string& shown, bool user_files_kept, bool later_run_clean) {
  return "shown: " + shown + "\nuser's files kept: " + (user_files_kept ? "yes" : "no") +
         "\nlater run: " + (later_run_clean ? "as without the fault" : "differs");
}

TEST_F(OutputFaults, AReadOnlyDirectory) {
  const std::string source = ExampleSource();
  const DirectoryContents clean = CleanChainOutputs(source);
  std::string project = dir.File("demo.p80");
  std::string result = InChild([&] {
    if (std::string refused = MountPrivateTmpfs(dir.Path(), "size=1m"); !refused.empty())
      return kSkipPrefix + refused;
    WriteFile(project, source);
    WriteFile(dir.File("demo.a51"), ExampleCompilerOutput());
    runs.PreProcessAt(project);  // an earlier run's outputs, for post-processing
    SameTimeAs(dir.File("demo.a51"), dir.File("demo.p51"));  // and its compile
    const DirectoryContents before = ContentsOf(dir.Path());
    if (std::string refused = RemountTmpfs(dir.Path(), true, ""); !refused.empty())
      return kSkipPrefix + refused;
    std::string shown = runs.PreProcessAt(project).shown;
    shown += " / " + runs.PostProcessAt(project).shown;
    bool kept = ContentsOf(dir.Path()) == before;
    RemountTmpfs(dir.Path(), false, "");
    runs.PreProcessAt(project);
    runs.PostProcessAt(project);
    DirectoryContents after = ContentsOf(dir.Path());
    return Report(shown, kept && after["demo.p80"] == source,
                  WithExtensions(after, {".p51", ".asi", ".ila", ".a80"}) == clean);
  });
  if (result.starts_with(kSkipPrefix)) GTEST_SKIP() << result;
  EXPECT_EQ(result, Report("File access denied. / File access denied.", true, true));
}

TEST_F(OutputFaults, AFullDisk) {
  // A small file system of its own that the compiler source does not fit on.
  const std::string source = LargeSource(150 * 1024);
  const DirectoryContents clean = CleanPreProcessOutputs(source);
  std::string project = dir.File("demo.p80");
  std::string result = InChild([&] {
    if (std::string refused = MountPrivateTmpfs(dir.Path(), "size=256k"); !refused.empty())
      return kSkipPrefix + refused;
    WriteFile(project, source);
    std::string shown = runs.PreProcessAt(project).shown;
    bool kept = ReadFile(project) == source;
    RemountTmpfs(dir.Path(), false, "size=4m");
    runs.PreProcessAt(project);
    return Report(shown, kept,
                  WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila"}) == clean);
  });
  if (result.starts_with(kSkipPrefix)) GTEST_SKIP() << result;
  EXPECT_EQ(result, Report("Disk full.", true, true));
}

TEST_F(OutputFaults, AFileSizeLimit) {
  // The limit holds on any file system and for root: a write past it fails
  // with EFBIG. An earlier run's outputs stay as they were.
  const std::string source = LargeSource(300 * 1024);
  std::string project = dir.File("demo.p80");
  WriteFile(project, source);
  WriteFile(dir.File("demo.a51"), ExampleCompilerOutput() + std::string(200 * 1024, ';') + "\r\n");
  ASSERT_EQ(runs.PreProcessAt(project).shown, "");
  const DirectoryContents before = ContentsOf(dir.Path());
  std::string shown = WithFileSizeLimit(100 * 1024, [&] {
    std::string shown = runs.PreProcessAt(project).shown;
    return shown + " / " + runs.PostProcessAt(project).shown;
  });
  if (shown.starts_with(kSkipPrefix)) GTEST_SKIP() << shown;
  EXPECT_EQ(shown, "Disk full. / Disk full.");
  EXPECT_TRUE(ContentsOf(dir.Path()) == before) << "the earlier outputs changed";

  WriteFile(dir.File("demo.a51"), ExampleCompilerOutput());
  EXPECT_EQ(runs.PreProcessAt(project).shown, "");
  EXPECT_EQ(runs.PostProcessAt(project).shown, "");
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila", ".a80"}),
            CleanChainOutputs(source));
}

/// Copies a program to `path` and runs it there, for a minute at most.
bool RunProgramAt(const std::string& path) {
  std::filesystem::copy_file("/bin/sleep", path, std::filesystem::copy_options::overwrite_existing);
  ::chmod(path.c_str(), 0755);
  ::execl(path.c_str(), path.c_str(), "60", static_cast<char*>(nullptr));
  return false;
}

TEST_F(OutputFaults, AnOutputThatIsARunningProgramIsReplaced) {
  // The running program's file cannot be written (ETXTBSY), but a new file
  // can take its name: the program runs on from its old file.
  std::string project = dir.File("demo.p80");
  WriteFile(project, ExampleSource());
  WriteFile(dir.File("demo.a51"), ExampleCompilerOutput());
  ASSERT_EQ(runs.PreProcessAt(project).shown, "");
  HoldingChild held([&] { return RunProgramAt(dir.File("demo.a80")); });
  if (!held.Holds())
    GTEST_SKIP() << "cannot run a program from the test directory: " << std::strerror(held.Error());
  EXPECT_EQ(runs.PostProcessAt(project).shown, "");
  EXPECT_EQ(::kill(held.Pid(), 0), 0) << "the program was ended";
  EXPECT_EQ(ReadFile(project), ExampleSource());
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila", ".a80"}),
            CleanChainOutputs(ExampleSource()));
}

TEST_F(OutputFaults, AnOutputThatIsAFifoIsRefusedNamingIt) {
  // Writing to it would wait for a reader for ever, or hand the run's
  // output to whoever reads; replacing it would remove it.
  std::string project = dir.File("demo.p80");
  WriteFile(project, ExampleSource());
  ASSERT_EQ(::mkfifo(dir.File("demo.p51").c_str(), 0600), 0);
  EXPECT_EQ(runs.PreProcessAt(project).shown, "Output file " + dir.File("demo.p51") +
                                                  " is a FIFO, not a file - remove or rename it.");
  EXPECT_EQ(ReadFile(project), ExampleSource());

  ASSERT_EQ(::unlink(dir.File("demo.p51").c_str()), 0);
  EXPECT_EQ(runs.PreProcessAt(project).shown, "");
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila"}),
            CleanPreProcessOutputs(ExampleSource()));
}

TEST_F(OutputFaults, AnOutputOpenInAnotherProcessIsReplaced) {
  // A viewer that has the listing's source open does not stop a run: the
  // file gets the new content, and the viewer keeps reading its open file.
  std::string project = dir.File("demo.p80");
  WriteFile(project, ExampleSource());
  WriteFile(dir.File("demo.p51"), "an earlier run's output");
  HoldingChild viewer([&] { return ::open(dir.File("demo.p51").c_str(), O_RDONLY) >= 0; });
  ASSERT_TRUE(viewer.Holds()) << std::strerror(viewer.Error());
  EXPECT_EQ(runs.PreProcessAt(project).shown, "");
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila"}),
            CleanPreProcessOutputs(ExampleSource()));
}

}  // namespace
}  // namespace merrow::test
