#include "common/TextReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Failure.h"

namespace merrow {
namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr char kEndOfFile = 0x1A;

}  // namespace

TextReader::TextReader(const std::string& path) : buffer_(kBufferSize) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw FileFailureFromErrno(errno);
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FileFailureFromErrno(EISDIR);
  }
}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::Fill() {
  if (pos_ < len_) return true;
  if (eof_ || fd_ < 0) return false;
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileFailureFromErrno(errno);
    pos_ = 0;
    len_ = static_cast<size_t>(got);
    if (got == 0) eof_ = true;
    return got > 0;
  }
}

bool TextReader::AtEnd() { return !Fill() || buffer_[pos_] == kEndOfFile; }

void TextReader::ReadLine(std::string& line) {
  line.clear();
  while (Fill()) {
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + len_;
    const char* stop = begin;
    while (stop != end && *stop != '\r' && *stop != '\n' && *stop != kEndOfFile) ++stop;
    line.append(begin, stop);
    pos_ += static_cast<size_t>(stop - begin);
    if (stop == end) continue;
    if (*stop == kEndOfFile) return;  // stays unread: the file ends here
    ++pos_;
    if (*stop == '\r' && Fill() && buffer_[pos_] == '\n') ++pos_;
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
