/*
 * Forks children for test steps that would change or block the whole test process, and brings
 * their answers back through pipes. InChild collects a text until its child is gone, and
 * WithFileSizeLimit builds on it; HoldingChild instead leaves its child running until the object
 * is destroyed. The mount functions change the process that calls them, so they belong in an
 * InChild body, MountPrivateTmpfs before RemountTmpfs.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>

namespace merrow::test {
namespace {

void WriteAllTo(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t put = ::write(fd, data, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    data += put;
    left -= static_cast<size_t>(put);
  }
}

bool WriteProcFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // Flushed here so that a write the kernel refuses shows in the stream's state before that is
  // returned.
  out.flush();
  return static_cast<bool>(out);
}

std::string Why(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

}  // namespace

std::string InChild(const std::function<std::string()>& body) {
  int result_pipe[2];
  if (::pipe(result_pipe) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    ::close(result_pipe[0]);
    std::string result;
    try {
      result = body();
    } catch (const std::exception& e) {
      result = std::string("exception: ") + e.what();
    } catch (...) {
      result = "exception";
    }
    WriteAllTo(result_pipe[1], result);
    ::_exit(0);
  }
  ::close(result_pipe[1]);
  std::string result;
  char buffer[4096];
  // Reads to the end of the pipe before waiting: a child whose text overfills the pipe blocks
  // until someone reads, so waiting first could hang both.
  for (;;) {
    ssize_t got = ::read(result_pipe[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.append(buffer, static_cast<size_t>(got));
  }
  ::close(result_pipe[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return "child died of signal " + std::to_string(WTERMSIG(status));
  return result;
}

HoldingChild::HoldingChild(const std::function<bool()>& hold) {
  // Close-on-exec: an exec closes the child's end, which the parent reads
  // as done.
  int said[2];
  if (::pipe2(said, O_CLOEXEC) != 0) {
    error_ = errno;
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    bool holds = hold();
    // Saved at once, since the calls that follow may change errno.
    int error = errno;
    char answer[1 + sizeof error] = {holds ? 'y' : 'n'};
    std::memcpy(answer + 1, &error, sizeof error);
    WriteAllTo(said[1], std::string(answer, sizeof answer));
    if (holds) ::pause();
    ::_exit(0);
  }
  ::close(said[1]);
  char answer[1 + sizeof error_] = {};
  ssize_t got = pid_ < 0 ? -1 : ::read(said[0], answer, sizeof answer);
  ::close(said[0]);
  // No bytes at all means that the child's end closed unanswered, which counts as an exec that
  // worked.
  holds_ = got == 0 || (got > 0 && answer[0] == 'y');
  if (got == static_cast<ssize_t>(sizeof answer) && !holds_)
    std::memcpy(&error_, answer + 1, sizeof error_);
}

HoldingChild::~HoldingChild() {
  // Without a child pid_ is -1, and kill(-1) would signal every process the test may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

std::string WithFileSizeLimit(size_t bytes, const std::function<std::string()>& body) {
  return InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return kSkipPrefix + Why("no file-size limit");
    return body();
  });
}

std::string MountPrivateTmpfs(const std::string& dir, const std::string& options) {
  if (::geteuid() == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return Why("no mount namespace");
  } else {
    // Read before unshare: in a new user namespace without a map, both would come back as the
    // overflow id.
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Why("no user namespace");
    // The order matters: without privileges the kernel takes a gid_map only once setgroups is
    // denied. User 1000 writes "0 1000 1" and so becomes root inside, which the mounts need.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return "user namespace: cannot map the user id";
  }
  // Mounts made here must not reach the rest of the system.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return Why("cannot make the mounts private");
  if (::mount("merrow-test", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return Why("cannot mount a tmpfs");
  return "";
}

std::string RemountTmpfs(const std::string& dir, bool read_only, const std::string& options) {
  unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
  if (::mount("merrow-test", dir.c_str(), "tmpfs", flags, options.c_str()) != 0)
    return Why("cannot remount the tmpfs");
  return "";
}

}  // namespace merrow::test
