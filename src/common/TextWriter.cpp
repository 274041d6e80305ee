#include "common/TextWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/Failure.h"

namespace merrow {
namespace {

constexpr size_t kFlushSize = 64 * 1024;

}  // namespace

TextWriter::TextWriter(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw FileFailureFromErrno(errno);
  buffer_.reserve(kFlushSize);
}

TextWriter::~TextWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void TextWriter::WriteLine(std::string_view line) {
  if (fd_ < 0) throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied));
  if (line.size() >= kFlushSize) {  // a long line goes out without a copy
    Flush();
    WriteAll(line.data(), line.size());
    WriteAll("\r\n", 2);
    return;
  }
  buffer_.append(line);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushSize) Flush();
}

void TextWriter::WriteAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t put = ::write(fd_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw FileFailureFromErrno(errno);
    data += put;
    size -= static_cast<size_t>(put);
  }
}

void TextWriter::Flush() {
  // A failed flush drops its bytes so that closing does not write them again.
  try {
    WriteAll(buffer_.data(), buffer_.size());
  } catch (...) {
    buffer_.clear();
    throw;
  }
  buffer_.clear();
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
