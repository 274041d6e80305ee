// A project source that is not there to be read: a directory, a file that
// cannot be read, a file that goes away. Each run ends as the front end
// shows it, changes nothing of the user's, and a later run works.

#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "common/TextReader.h"
#include "faults/FaultFixture.h"
#include "preprocess/PreProcess.h"
#include "support/ChildProcess.h"
#include "support/LineLists.h"

namespace merrow::test {
namespace {

using SourceFaults = FaultFixture;

TEST_F(SourceFaults, ASourceThatIsADirectory) {
  std::string project = dir.File("demo.p80");
  ASSERT_EQ(::mkdir(project.c_str(), 0700), 0);
  EXPECT_EQ(runs.PreProcessAt(project).shown, kProjectNotFoundMessage);
  ASSERT_EQ(::mkdir(dir.File("demo.a51").c_str(), 0700), 0);
  EXPECT_EQ(runs.PostProcessAt(project).shown, "File access denied.");
  EXPECT_EQ(ContentsOf(dir.Path()),
            (DirectoryContents{{"demo.p80", "(not a file)"}, {"demo.a51", "(not a file)"}}));

  ASSERT_EQ(::rmdir(project.c_str()), 0);
  ASSERT_EQ(::rmdir(dir.File("demo.a51").c_str()), 0);
  WriteFile(project, ExampleSource());
  WriteFile(dir.File("demo.a51"), ExampleCompilerOutput());
  EXPECT_EQ(runs.PreProcessAt(project).shown, "");
  EXPECT_EQ(runs.PostProcessAt(project).shown, "");
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila", ".a80"}),
            CleanChainOutputs(ExampleSource()));
}

/// Makes this process an unprivileged user, so that permission bits hold
/// for it; empty when done.
std::string BecomeNobody() {
  if (::geteuid() != 0) return "";
  constexpr uid_t kNobody = 65534;
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
    return std::string(kSkipPrefix) +
           "cannot drop to an unprivileged user: " + std::strerror(errno);
  return "";
}

TEST_F(SourceFaults, ASourceThatCannotBeRead) {
  std::string project = dir.File("demo.p80");
  WriteFile(project, ExampleSource());
  WriteFile(dir.File("demo.p51"), "an earlier run's output");
  ASSERT_EQ(::chmod(project.c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0711), 0);  // the child may pass through
  // Root reads anything: the run goes on in a child that is an ordinary user.
  std::string shown = InChild([&] {
    if (std::string refused = BecomeNobody(); !refused.empty()) return refused;
    return runs.PreProcessAt(project).shown;
  });
  if (shown.starts_with(kSkipPrefix)) GTEST_SKIP() << shown;
  EXPECT_EQ(shown, "File access denied.");
  ASSERT_EQ(::chmod(project.c_str(), 0644), 0);
  EXPECT_EQ(ContentsOf(dir.Path()), (DirectoryContents{{"demo.p80", ExampleSource()},
                                                       {"demo.p51", "an earlier run's output"}}));

  EXPECT_EQ(runs.PreProcessAt(project).shown, "");
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila"}),
            CleanPreProcessOutputs(ExampleSource()));
}

/// Holds back this process's next openat until `on_open` has run, through a
/// seccomp filter whose notifications a thread of this process answers. So
/// something can happen exactly between a run's checks and its open. For a
/// child process only: the filter stays for the rest of its life. Empty when
/// set up; else why not.
std::string BeforeNextOpen(std::function<void()> on_open) {
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog program = {sizeof filter / sizeof filter[0], filter};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
    return std::string(kSkipPrefix) + "no_new_privs: " + std::strerror(errno);
  long listener =
      ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
  if (listener < 0)
    return std::string(kSkipPrefix) + "no seccomp notifications: " + std::strerror(errno);
  std::thread([fd = static_cast<int>(listener), on_open = std::move(on_open)] {
    bool done = false;
    for (;;) {
      struct seccomp_notif request;
      std::memset(&request, 0, sizeof request);
      if (::ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (!done) on_open();
      done = true;
      struct seccomp_notif_resp response;
      std::memset(&response, 0, sizeof response);
      response.id = request.id;
      response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
      ::ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
  }).detach();
  return "";
}

TEST_F(SourceFaults, ASourceThatVanishesBetweenTheCheckAndTheOpen) {
  std::string project = dir.File("demo.p80");
  WriteFile(project, ExampleSource());
  WriteFile(dir.File("demo.p51"), "an earlier run's output");
  // The file is moved away after the run found it and before it opens it.
  std::string shown = InChild([&] {
    std::string refused =
        BeforeNextOpen([&] { ::rename(project.c_str(), dir.File("moved.p80").c_str()); });
    if (!refused.empty()) return refused;
    return runs.PreProcessAt(project).shown;
  });
  if (shown.starts_with(kSkipPrefix)) GTEST_SKIP() << shown;
  EXPECT_EQ(shown, "File not found.");
  EXPECT_EQ(ContentsOf(dir.Path()), (DirectoryContents{{"moved.p80", ExampleSource()},
                                                       {"demo.p51", "an earlier run's output"}}));

  ASSERT_EQ(::rename(dir.File("moved.p80").c_str(), project.c_str()), 0);
  EXPECT_EQ(runs.PreProcessAt(project).shown, "");
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila"}),
            CleanPreProcessOutputs(ExampleSource()));
}

TEST_F(SourceFaults, ASourceThatIsNoRegularFileIsRefusedAtOnce) {
  // A FIFO no one writes to would hold the run at its open for ever, and
  // /dev/zero is one line without end.
  std::string project = dir.File("demo.p80");
  ASSERT_EQ(::mkfifo(project.c_str(), 0600), 0);
  EXPECT_EQ(runs.PreProcessAt(project).shown, "File access denied.");
  EXPECT_EQ(ContentsOf(dir.Path()), (DirectoryContents{{"demo.p80", "(not a file)"}}));
  ASSERT_EQ(::unlink(project.c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", project.c_str()), 0);
  EXPECT_EQ(runs.PreProcessAt(project).shown, "File access denied.");
  ASSERT_EQ(::symlink("/dev/zero", dir.File("demo.a51").c_str()), 0);
  EXPECT_EQ(runs.PostProcessAt(project).shown, "File access denied.");
  EXPECT_FALSE(Exists(dir.File("demo.a80")));

  ASSERT_EQ(::unlink(project.c_str()), 0);
  ASSERT_EQ(::unlink(dir.File("demo.a51").c_str()), 0);
  WriteFile(project, ExampleSource());
  EXPECT_EQ(runs.PreProcessAt(project).shown, "");
  EXPECT_EQ(WithExtensions(ContentsOf(dir.Path()), {".p51", ".asi", ".ila"}),
            CleanPreProcessOutputs(ExampleSource()));
}

TEST_F(SourceFaults, ASourceThatVanishesWhileItIsReadIsReadWhole) {
  // An open file stays readable when its name goes: the run reads all of it.
  std::string project = dir.File("demo.p80");
  std::string source = LargeSource(1 << 20);
  WriteFile(project, source);
  TextReader reader(project);
  ASSERT_EQ(::unlink(project.c_str()), 0);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  EXPECT_TRUE(lines == SplitTextFile(source)) << lines.size() << " lines read";
}

}  // namespace
}  // namespace merrow::test
