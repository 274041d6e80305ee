#pragma once

// The pieces of a loop that runs a child of ours in the foreground on
// POSIX systems: descriptors and pipes, reading what they hold now,
// waiting for the child's end, and ending its group. The foreground run
// and the simulator's run share them. Only the POSIX files include it.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace merrow {

/// A descriptor that closes when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(int fd);

  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  void Close();

 private:
  int fd_ = -1;
};

/// A pipe between this process and a child: the child's end, and ours,
/// which does not block.
struct Pipe {
  Descriptor read;
  Descriptor write;

  /// Opens it, both ends closed on exec; false when it cannot.
  bool Make(bool ours_reads);
};

/// Reads what `fd` (not blocking) holds now; the bytes go to `take`. False
/// at its end or on an error, when there is nothing more to read from it.
bool ReadAvailable(int fd, const std::function<void(std::string_view bytes)>& take);

/// A descriptor that becomes readable once the child `pid` has ended, so
/// that a wait ends then; not open on kernels before 5.3, where a wait
/// looks for the end now and then instead (LookAgain).
Descriptor EndOfChild(pid_t pid);

/// How often a wait without EndOfChild looks for the child's end.
inline constexpr std::chrono::milliseconds kLookAgain{10};

/// Waits until the child `pid` has ended or `timeout` has passed; false on
/// the timeout. Without a timeout, true at once: the caller reaps it.
bool AwaitExit(pid_t pid, std::optional<std::chrono::milliseconds> timeout);

/// How a child ended.
struct ChildEnd {
  /// Its exit status; 128 + the signal's number when a signal ended it.
  int status = 0;
  /// The signal that ended it; 0 when it exited.
  int signal = 0;
};

/// Waits for the child `pid` and says how it ended; nothing, with errno
/// set, when it cannot be waited for.
std::optional<ChildEnd> ReapChild(pid_t pid);

/// The end of a process group, as every run ends one: SIGTERM first, and
/// SIGKILL once kGracePeriod has passed when it is still there.
class GroupEnding {
 public:
  /// SIGTERM to the group `leader` leads, once; the grace period begins.
  void Begin(pid_t leader);
  bool Begun() const { return leader_ > 0; }
  /// SIGKILL when the grace period has passed, once.
  void KillWhenDue();
  /// The time until KillWhenDue has work, when it is still to come.
  std::optional<std::chrono::milliseconds> UntilKill() const;
  /// Begins, waits the grace period for the leader's end, then kills what
  /// is left: for a caller that has nothing else to do meanwhile.
  void EndAndWait(pid_t leader);

 private:
  pid_t leader_ = 0;
  std::optional<std::chrono::steady_clock::time_point> kill_at_;
};

}  // namespace merrow
