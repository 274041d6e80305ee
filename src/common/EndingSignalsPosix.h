#pragma once

// The signals that end a run on POSIX systems, and a hold on them while a
// run goes on. Only the POSIX files include it.

#include <signal.h>

#include <iterator>

namespace merrow {

/// The signals that end a run, as SetUpProcess handles them.
inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

/// While it lives, the ending signals go to `handler` instead of their
/// usual actions. They are blocked from the start: Unblock() lets them
/// through from then on, WaitMask() only during a wait that takes it (such
/// as ppoll). When it goes they are blocked again before the old actions
/// come back, so that no signal meets a handler half taken back; then the
/// old mask returns.
class HeldEndingSignals {
 public:
  explicit HeldEndingSignals(void (*handler)(int));
  ~HeldEndingSignals();
  HeldEndingSignals(const HeldEndingSignals&) = delete;
  HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

  void Unblock();
  /// The mask as it was, but with the ending signals let through.
  const sigset_t* WaitMask() const { return &wait_mask_; }

 private:
  sigset_t ending_;
  sigset_t old_mask_;
  sigset_t wait_mask_;
  struct sigaction old_actions_[std::size(kEndingSignals)];
};

}  // namespace merrow
