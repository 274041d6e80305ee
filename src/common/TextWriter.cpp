#include "common/TextWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Failure.h"
#include "common/FileSystem.h"

namespace merrow {

TextWriter::TextWriter(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO that no one reads waits forever; with
  // it, that open fails at once (ENXIO). The writes block as usual.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) throw FileFailureFromErrno(errno);
  int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    int error = errno;
    ::close(fd_);
    fd_ = -1;
    throw FileFailureFromErrno(error);
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
}

TextWriter::~TextWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void TextWriter::WriteLine(std::string_view line) {
  if (fd_ < 0) throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied));
  if (buffered_ + line.size() + 2 > kBufferSize) Flush();
  if (line.size() + 2 > kBufferSize) {  // a long line goes out without a copy
    WriteAll(line);
    WriteAll("\r\n");
    return;
  }
  char* at = buffer_.get() + buffered_;
  std::memcpy(at, line.data(), line.size());
  std::memcpy(at + line.size(), "\r\n", 2);
  buffered_ += line.size() + 2;
}

void TextWriter::WriteAll(std::string_view bytes) {
  if (!WriteFully(fd_, bytes)) throw FileFailureFromErrno(errno);
}

void TextWriter::Flush() {
  // A failed flush drops its bytes so that closing does not write them again.
  size_t size = buffered_;
  buffered_ = 0;
  WriteAll(std::string_view(buffer_.get(), size));
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    throw;
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw FileFailureFromErrno(errno);
}

}  // namespace merrow
