/*
 * Opens a pseudo-terminal pair and moves bytes through its controller end without blocking. The
 * constructor either finishes with both ends open and the terminal in raw mode, or closes what it
 * opened and throws. Read and Write each report what could be done at once, so a caller waits on
 * the descriptor and calls again.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Failure.h"
#include "tools/PseudoTerminal.h"

namespace merrow {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw Failure(std::string("Unable to open a pseudo-terminal (") + what +
                "): " + std::strerror(errno));
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
  // O_NOCTTY keeps the terminal from becoming this process's controlling terminal, and O_CLOEXEC
  // keeps the descriptor out of programs it starts.
  controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (controller_ < 0) Fail("posix_openpt");
  // A destructor does not run for an object whose constructor throws, so failures from here on are
  // cleaned up in the catch block.
  try {
    if (::grantpt(controller_) != 0) Fail("grantpt");
    if (::unlockpt(controller_) != 0) Fail("unlockpt");
    char name[128];
    if (::ptsname_r(controller_, name, sizeof name) != 0) Fail("ptsname");
    path_ = name;
    // Possible only after grantpt and unlockpt: the terminal end stays locked until then.
    terminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0) Fail("open");
    // The terminal group may write to a new terminal (for wall and write);
    // this one carries a program's console: its owner only.
    if (::fchmod(terminal_, S_IRUSR | S_IWUSR) != 0) Fail("fchmod");
    termios modes{};
    if (::tcgetattr(terminal_, &modes) != 0) Fail("tcgetattr");
    ::cfmakeraw(&modes);
    if (::tcsetattr(terminal_, TCSANOW, &modes) != 0) Fail("tcsetattr");
  } catch (...) {
    // Still -1 when the failure came before the terminal end was opened.
    if (terminal_ >= 0) ::close(terminal_);
    ::close(controller_);
    throw;
  }
}

PseudoTerminal::~PseudoTerminal() {
  ::close(terminal_);
  ::close(controller_);
}

std::string PseudoTerminal::Read(std::size_t size) {
  std::string bytes(size, '\0');
  for (;;) {
    ssize_t got = ::read(controller_, bytes.data(), size);
    // The buffer starts at full size and is cut to what arrived, so bytes with value zero are
    // kept.
    if (got > 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (got < 0 && errno == EINTR) continue;
    return std::string();  // nothing waits (or the terminal has gone)
  }
}

std::size_t PseudoTerminal::Write(std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t put = ::write(controller_, bytes.data() + written, bytes.size() - written);
    if (put > 0) {
      written += static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else {
      // The rest stays with the caller: if 6 of 10 bytes fit, 6 is returned and the last 4 must be
      // offered again.
      break;  // full for now, or gone
    }
  }
  return written;
}

}  // namespace merrow
