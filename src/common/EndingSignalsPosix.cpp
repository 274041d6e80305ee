/*
 * Blocks the ending signals, then swaps in the handler; the destructor blocks them again before it
 * undoes both.
 */
#include "common/EndingSignalsPosix.h"

namespace merrow {

HeldEndingSignals::HeldEndingSignals(void (*handler)(int)) {
  sigemptyset(&ending_);
  for (int signal : kEndingSignals) sigaddset(&ending_, signal);
  ::sigprocmask(SIG_BLOCK, &ending_, &old_mask_);
  // Taking the signals out also lets through one that the old mask had blocked.
  wait_mask_ = old_mask_;
  for (int signal : kEndingSignals) sigdelset(&wait_mask_, signal);
  struct sigaction held = {};
  held.sa_handler = handler;
  // While the handler runs for one ending signal, the others wait.
  held.sa_mask = ending_;
  for (size_t i = 0; i < std::size(kEndingSignals); ++i)
    ::sigaction(kEndingSignals[i], &held, &old_actions_[i]);
}

HeldEndingSignals::~HeldEndingSignals() {
  ::sigprocmask(SIG_BLOCK, &ending_, nullptr);
  for (size_t i = 0; i < std::size(kEndingSignals); ++i)
    ::sigaction(kEndingSignals[i], &old_actions_[i], nullptr);
  ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
}

void HeldEndingSignals::Unblock() { ::sigprocmask(SIG_UNBLOCK, &ending_, nullptr); }

}  // namespace merrow
