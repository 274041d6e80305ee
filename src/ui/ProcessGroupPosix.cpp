#include <signal.h>
#include <unistd.h>

#include "ui/ProcessGroup.h"

namespace merrow {

void LeadOwnProcessGroup() { ::setpgid(0, 0); }

void EndProcessGroup(long long leader, GroupEnd how) {
  if (leader <= 0) return;
  ::kill(-static_cast<pid_t>(leader), how == GroupEnd::kAtOnce ? SIGKILL : SIGTERM);
}

int EndedAtOnceStatus() { return 128 + SIGKILL; }

}  // namespace merrow
