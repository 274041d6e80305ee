/*
 * Reads descriptor 0 unbuffered, so a loop waiting on it misses no bytes held back here.
 */
#include <unistd.h>

#include <cerrno>

#include "common/StandardInput.h"

namespace merrow {

int StandardInputDescriptor() { return STDIN_FILENO; }

std::optional<std::string> ReadStandardInput() {
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) return std::string(buffer, static_cast<size_t>(got));
    // A signal interrupted the wait before anything was read: try again.
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

}  // namespace merrow
