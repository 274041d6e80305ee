#include "common/TextReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/ByteScan.h"
#include "common/Failure.h"

namespace merrow {
namespace {

constexpr char kEndOfFile = 0x1A;

}  // namespace

// The bytes after the buffer's end are there for readers of BufferedLines
// to read past the lines.
TextReader::TextReader(const std::string& path) : buffer_(kBufferSize + kReadPast) {
  // Without O_NONBLOCK, opening a FIFO that no one writes to waits forever;
  // on the regular files read here the flag changes nothing.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw FileFailureFromErrno(errno);
  // Only a regular file is a text file: a directory cannot be read, a FIFO
  // or a device may never end (/dev/zero is one endless line).
  struct stat st;
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied));
  }
}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::Fill() {
  if (pos_ < len_) return true;
  pos_ = len_ = 0;
  return ReadAtEnd();
}

bool TextReader::ReadAtEnd() {
  if (eof_ || fd_ < 0 || len_ == kBufferSize) return false;
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.data() + len_, kBufferSize - len_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileFailureFromErrno(errno);
    len_ += static_cast<size_t>(got);
    // Whatever is read past the buffered lines, a CR at the file's end is
    // never taken for the first half of a CR LF.
    buffer_[len_] = '\0';
    if (got == 0) eof_ = true;
    return got > 0;
  }
}

void TextReader::ReadMore() {
  std::memmove(buffer_.data(), buffer_.data() + pos_, len_ - pos_);
  len_ -= pos_;
  pos_ = 0;
  ReadAtEnd();
}

size_t TextReader::WholeLinesEnd() const {
  for (size_t end = len_; end > pos_; --end) {
    char c = buffer_[end - 1];
    // A CR at the end of what is read may be the first half of a CR LF.
    if (c == '\n' || (c == '\r' && (end < len_ || eof_))) return end;
  }
  return pos_;
}

std::string_view TextReader::BufferedLines() {
  size_t end = WholeLinesEnd();
  if (end == pos_) {
    ReadMore();
    end = WholeLinesEnd();
  }
  return std::string_view(buffer_.data() + pos_, end - pos_);
}

bool TextReader::AtEnd() { return !Fill() || buffer_[pos_] == kEndOfFile; }

size_t TextReader::FindLineEnd() const {
  return FindFirstOf(std::string_view(buffer_.data(), len_), pos_, '\r', '\n', kEndOfFile);
}

void TextReader::ReadLine(std::string& line) {
  // Most lines end inside the buffer, with their whole line end there too.
  size_t stop = FindLineEnd();
  if (len_ - stop >= 2 && buffer_[stop] != kEndOfFile) {
    line.assign(buffer_.data() + pos_, stop - pos_);
    pos_ = stop + (buffer_[stop] == '\r' && buffer_[stop + 1] == '\n' ? 2 : 1);
    return;
  }
  line.clear();
  while (Fill()) {
    stop = FindLineEnd();
    line.append(buffer_.data() + pos_, stop - pos_);
    pos_ = stop;
    if (stop == len_) continue;
    char line_end = buffer_[stop];
    if (line_end == kEndOfFile) return;  // stays unread: the file ends here
    ++pos_;
    if (line_end == '\r' && Fill() && buffer_[pos_] == '\n') ++pos_;
    return;
  }
}

void TextReader::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw FileFailureFromErrno(errno);
}

}  // namespace merrow
