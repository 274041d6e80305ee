#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "ui/ProcessGroup.h"

namespace merrow {

void LeadOwnProcessGroup() {
  ::setpgid(0, 0);
  // A run of the window ends with it, even when the window is killed
  // (SIGKILL) and cannot end it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

void EndProcessGroup(long long leader, GroupEnd how) {
  if (leader <= 0) return;
  ::kill(-static_cast<pid_t>(leader), how == GroupEnd::kAtOnce ? SIGKILL : SIGTERM);
}

int EndedAtOnceStatus() { return 128 + SIGKILL; }

}  // namespace merrow
