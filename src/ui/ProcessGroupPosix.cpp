#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "ui/ProcessGroup.h"

namespace merrow {

void LeadOwnProcessGroup(QProcess& process, const std::vector<std::string>&) {
  process.setChildProcessModifier([] {
    ::setpgid(0, 0);
    // A run of the window ends with it, even when the window is killed
    // (SIGKILL) and cannot end it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  });
}

void EndProcessGroup(QProcess& process, GroupEnd how) {
  qint64 leader = process.processId();
  if (leader <= 0) return;
  ::kill(-static_cast<pid_t>(leader), how == GroupEnd::kAtOnce ? SIGKILL : SIGTERM);
}

int EndedAtOnceStatus() { return 128 + SIGKILL; }

}  // namespace merrow
