#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tools/PseudoTerminal.h"

namespace merrow {
namespace {

/// Reads from the controller end until `size` bytes have come (or a second).
std::string ReadControllerEnd(PseudoTerminal& terminal, size_t size) {
  std::string got;
  for (int waits = 0; got.size() < size && waits < 100; ++waits) {
    pollfd ready{terminal.Descriptor(), POLLIN, 0};
    ::poll(&ready, 1, 10);
    got += terminal.Read();
  }
  return got;
}

TEST(PseudoTerminal, OnlyItsOwnerMayOpenIt) {
  PseudoTerminal terminal;
  struct stat status {};
  ASSERT_EQ(::stat(terminal.Path().c_str(), &status), 0) << terminal.Path();
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(status.st_uid, ::getuid());
}

TEST(PseudoTerminal, PassesEveryByteUnchangedBothWays) {
  PseudoTerminal terminal;
  // CR, LF, Ctrl-C, Ctrl-D, DEL, XOFF and bytes above 127: a terminal with
  // its usual modes would translate, echo, signal or swallow them.
  const std::string bytes("a\r\nb\n\x03\x04\x7f\x13\x80\xff", 12);
  int program = ::open(terminal.Path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(program, 0);
  ASSERT_EQ(::write(program, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(ReadControllerEnd(terminal, bytes.size()), bytes);

  EXPECT_EQ(terminal.Write(bytes), bytes.size());
  std::string got(64, '\0');
  pollfd ready{program, POLLIN, 0};
  ASSERT_EQ(::poll(&ready, 1, 1000), 1);
  ssize_t read = ::read(program, got.data(), got.size());
  got.resize(read > 0 ? static_cast<size_t>(read) : 0);
  EXPECT_EQ(got, bytes);
  // No echo came back.
  EXPECT_EQ(terminal.Read(), "");
  ::close(program);
}

TEST(PseudoTerminal, WaitsForNothingWhenNothingCame) {
  PseudoTerminal terminal;
  EXPECT_EQ(terminal.Read(), "");
  PseudoTerminal other;
  EXPECT_NE(other.Path(), terminal.Path());
}

}  // namespace
}  // namespace merrow
