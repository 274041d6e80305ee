/*
 * Gives a parent what it needs to run a child: pipes it can drain without blocking, a wait for the
 * child's end, reaping, and signals to the whole process group. GroupEnding keeps one kill time
 * between calls: Begin sets it, UntilKill tells a polling loop how long it may sleep, and
 * KillWhenDue acts on it and clears it.
 */
#include "tools/ChildProcessPosix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tools/Deadline.h"
#include "tools/ForegroundRun.h"
#include "tools/ProgramStartPosix.h"

namespace merrow {

Descriptor& Descriptor::operator=(int fd) {
  Close();
  fd_ = fd;
  return *this;
}

void Descriptor::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Pipe::Make(bool ours_reads) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  read = ends[0];
  write = ends[1];
  // Only our end is made nonblocking; the two ends have separate status flags, so the child's
  // reads or writes still block as usual.
  int ours = ours_reads ? ends[0] : ends[1];
  ::fcntl(ours, F_SETFL, ::fcntl(ours, F_GETFL) | O_NONBLOCK);
  return true;
}

bool ReadAvailable(int fd, const std::function<void(std::string_view bytes)>& take) {
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      take(std::string_view(buffer, static_cast<size_t>(got)));
      // A short read means nothing more was there, so this returns without another read just to
      // get EAGAIN; an end of file shows on the next call.
      if (static_cast<size_t>(got) < sizeof buffer) return true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && errno == EAGAIN;
  }
}

Descriptor EndOfChild(pid_t pid) {
  return Descriptor(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
}

bool AwaitExit(pid_t pid, std::optional<std::chrono::milliseconds> timeout) {
  if (!timeout) return true;
  const Deadline deadline = DeadlineAfter(timeout);
  Descriptor ended = EndOfChild(pid);
  while (!HasEnded(pid)) {
    std::chrono::milliseconds left = *TimeLeft(deadline);
    if (left.count() <= 0) return false;
    if (!ended.Open()) {
      ::usleep(static_cast<useconds_t>(std::min(left, kLookAgain).count() * 1000));
      continue;
    }
    pollfd end = {ended.Get(), POLLIN, 0};
    ::poll(&end, 1, static_cast<int>(left.count()));  // an interruption looks again
  }
  return true;
}

std::optional<ChildEnd> ReapChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (WIFEXITED(status)) return ChildEnd{WEXITSTATUS(status), 0};
  // Without WUNTRACED, waitpid reports only children that ended, so one that did not exit was
  // ended by a signal: SIGKILL, 9, gives status 137.
  return ChildEnd{128 + WTERMSIG(status), WTERMSIG(status)};
}

void GroupEnding::Begin(pid_t leader) {
  // A leader of 0 is refused because kill would then signal the caller's own group.
  if (Begun() || leader <= 0) return;
  leader_ = leader;
  ::kill(-leader_, SIGTERM);
  kill_at_ = std::chrono::steady_clock::now() + kGracePeriod;
}

void GroupEnding::KillWhenDue() {
  if (!kill_at_ || std::chrono::steady_clock::now() < *kill_at_) return;
  ::kill(-leader_, SIGKILL);
  kill_at_.reset();
}

std::optional<std::chrono::milliseconds> GroupEnding::UntilKill() const {
  if (!kill_at_) return std::nullopt;
  return TimeLeft(kill_at_);
}

void GroupEnding::EndAndWait(pid_t leader) {
  Begin(leader);
  if (AwaitExit(leader, kGracePeriod)) {
    kill_at_.reset();
    return;
  }
  ::kill(-leader_, SIGKILL);
  kill_at_.reset();
}

}  // namespace merrow
