/*
 * Readies a process before its first file is opened. The standard descriptors are filled first,
 * then the signal dispositions are set.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/EndingSignalsPosix.h"
#include "common/ProcessSetUp.h"
#include "common/ReplacementFile.h"

namespace merrow {
namespace {

void EndBySignal(int signal) {
  // Inside a signal handler only async-signal-safe calls are allowed: _exit skips the atexit
  // handlers and stdio flushing that exit would run.
  RemoveUnfinishedFiles();
  ::_exit(128 + signal);
}

}  // namespace

void SetUpProcess() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: fd itself, as the ones below it are open.
    ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
  struct sigaction end = {};
  end.sa_handler = EndBySignal;
  sigemptyset(&end.sa_mask);
  // The ending signals are blocked while the handler runs, so a second one cannot interrupt the
  // removal.
  for (int signal : kEndingSignals) sigaddset(&end.sa_mask, signal);
  for (int signal : kEndingSignals) ::sigaction(signal, &end, nullptr);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace merrow
