#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace merrow::test {

/// Runs `body` in a forked child process and returns the text it returned.
/// For steps the test process must not take itself: a mount namespace of its
/// own, a file-size limit, another user id. The child leaves through _exit,
/// so nothing of the test program runs twice; an exception that leaves
/// `body` and a child that dies come back as a text saying so.
std::string InChild(const std::function<std::string()>& body);

/// Runs `body` in a child (InChild) whose files may not grow past `bytes`:
/// a write past the limit fails with EFBIG, as a full disk fails one. The
/// child ignores SIGXFSZ, as the front ends do, so that the failure is the
/// write's and not the end of the child.
std::string WithFileSizeLimit(size_t bytes, const std::function<std::string()>& body);

/// In a child made by InChild: takes a mount namespace of its own (inside a
/// user namespace of its own when not root, so that this works for anyone
/// the kernel lets) and mounts an empty tmpfs with `options` ("size=64k")
/// on the existing directory `dir`, seen by this process alone. Empty when
/// done; else why it could not be done, for a test to skip with.
std::string MountPrivateTmpfs(const std::string& dir, const std::string& options);

/// Remounts the tmpfs on `dir` read-only (or writable again); empty when done.
std::string RemountTmpfs(const std::string& dir, bool read_only, const std::string& options);

/// A child process that takes hold of something another process would
/// hold (an open file, a lock, a running program) while the test acts, and
/// is ended (SIGKILL) and waited for when this goes. The constructor returns
/// once the child has said whether `hold` did it; a `hold` that replaces
/// the child with a program (exec) has done it once the exec has happened.
class HoldingChild {
 public:
  /// `hold` runs in the child: true when it holds; on false, errno says why.
  explicit HoldingChild(const std::function<bool()>& hold);
  ~HoldingChild();
  HoldingChild(const HoldingChild&) = delete;
  HoldingChild& operator=(const HoldingChild&) = delete;

  /// True when the child holds it; else Error() says why (an errno value).
  bool Holds() const { return holds_; }
  int Error() const { return error_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool holds_ = false;
  int error_ = 0;
};

/// The prefix of InChild's results that mean "skip": the rest says why.
inline constexpr const char* kSkipPrefix = "skip: ";

}  // namespace merrow::test
