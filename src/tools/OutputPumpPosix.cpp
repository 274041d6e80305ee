/*
 * Relays a child's output and error output through one pipe each. The child is started with
 * ChildEnds, then CloseChildEnds must run before Pump, since a write end still open here would
 * keep the pipes from reporting their end. ReadSome feeds a stream's LineRelay, which writes
 * through PassOn; a read_fd of -1 marks a stream as finished.
 */
#include "tools/OutputPumpPosix.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "common/FileSystem.h"

namespace merrow {

OutputPump::OutputPump(const AnnotateLine& annotate) {
  for (int i = 0; i < 2; ++i) {
    Stream& stream = streams_[i];
    stream.to = i == 0 ? STDOUT_FILENO : STDERR_FILENO;
    int ends[2];
    // Both ends stay -1, so the program writes straight to this process's own stream and Pump
    // skips it.
    if (::pipe2(ends, O_CLOEXEC) != 0) continue;
    stream.read_fd = ends[0];
    stream.write_fd = ends[1];
    stream.relay = std::make_unique<LineRelay>(
        AnnotatingRelay([&stream](std::string_view bytes) { PassOn(stream, bytes); }, annotate));
  }
}

OutputPump::~OutputPump() {
  for (Stream& stream : streams_) {
    CloseChildEnd(stream);
    if (stream.read_fd >= 0) ::close(stream.read_fd);
  }
}

void OutputPump::CloseChildEnds() {
  for (Stream& stream : streams_) CloseChildEnd(stream);
}

bool OutputPump::Pump(pid_t pid, Deadline deadline) {
  // Looks for the program's end this often while its output stays open.
  constexpr int kLookMs = 100;
  for (;;) {
    pollfd fds[2];
    Stream* open[2];
    nfds_t count = 0;
    for (Stream& stream : streams_) {
      if (stream.read_fd < 0) continue;
      fds[count] = {stream.read_fd, POLLIN, 0};
      open[count++] = &stream;
    }
    if (count == 0) return true;
    int wait = kLookMs;
    if (auto left = TimeLeft(deadline))
      wait = static_cast<int>(std::min<long>(left->count(), wait));
    // A timeout or an interrupted poll falls through to the checks below.
    if (::poll(fds, count, wait) > 0) {
      for (nfds_t i = 0; i < count; ++i)
        if (fds[i].revents != 0) ReadSome(*open[i], kReadSize);
    }
    // HasEnded leaves the child unreaped, so the caller can still collect its exit status.
    if (HasEnded(pid)) {
      for (Stream* stream : std::span(open, count)) Drain(*stream);
      return true;
    }
    if (deadline && std::chrono::steady_clock::now() >= *deadline) return false;
  }
}

void OutputPump::PassOn(Stream& stream, std::string_view bytes) {
  if (stream.write_error != 0) return;
  // 0 means no failure, hence EIO when errno is unset.
  if (!WriteFully(stream.to, bytes)) stream.write_error = errno != 0 ? errno : EIO;
}

void OutputPump::CloseChildEnd(Stream& stream) {
  if (stream.write_fd >= 0) ::close(stream.write_fd);
  stream.write_fd = -1;
}

size_t OutputPump::ReadSome(Stream& stream, size_t most) {
  char buffer[kReadSize];
  for (;;) {
    ssize_t got = ::read(stream.read_fd, buffer, std::min(most, sizeof buffer));
    if (got > 0) {
      stream.relay->Take(std::string_view(buffer, static_cast<size_t>(got)));
      return static_cast<size_t>(got);
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0 || errno != EAGAIN) Close(stream);
    return 0;
  }
}

void OutputPump::Drain(Stream& stream) {
  if (stream.read_fd < 0) return;
  ::fcntl(stream.read_fd, F_SETFL, ::fcntl(stream.read_fd, F_GETFL) | O_NONBLOCK);
  int waiting = 0;
  // The count is fixed once, so a process still writing cannot prolong the loop: with 100000 bytes
  // waiting, reads take at most 65536, then the remaining 34464.
  if (::ioctl(stream.read_fd, FIONREAD, &waiting) != 0) waiting = 0;
  for (size_t left = static_cast<size_t>(waiting); left > 0 && stream.read_fd >= 0;) {
    size_t got = ReadSome(stream, left);
    if (got == 0) break;
    left -= got;
  }
  Close(stream);
}

void OutputPump::Close(Stream& stream) {
  if (stream.read_fd < 0) return;
  // Reports an unended last line before the stream is marked finished.
  stream.relay->Finish();
  ::close(stream.read_fd);
  stream.read_fd = -1;
}

}  // namespace merrow
