#include "common/TextWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/Failure.h"
#include "common/FileSystem.h"

namespace merrow {
namespace {

// Buffers are handed to the system half full, so that the room a caller
// reserves for its next lines is nearly always there.
constexpr size_t kBufferSize = 1024 * 1024;
constexpr size_t kFlushSize = kBufferSize / 2;

}  // namespace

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
  buffer_ = {std::make_unique_for_overwrite<char[]>(kBufferSize), kBufferSize};
}

TextWriter::~TextWriter() {
  background_.reset();  // waits for its write, which must end before the close
  if (fd_ >= 0) ::close(fd_);
}

void TextWriter::WriteLine(std::string_view line) {
  if (fd_ < 0) throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied));
  size_t size = line.size() + 2;
  if (buffered_ + size > buffer_.capacity) Flush();
  if (size > buffer_.capacity) {  // a long line goes out without a copy
    StopBackground();
    WriteAll(line.data(), line.size());
    WriteAll("\r\n", 2);
    return;
  }
  char* at = buffer_.bytes.get() + buffered_;
  std::memcpy(at, line.data(), line.size());
  at[line.size()] = '\r';
  at[line.size() + 1] = '\n';
  buffered_ += size;
}

char* TextWriter::ReserveText(size_t size) {
  if (fd_ < 0) throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied));
  if (buffered_ + size > buffer_.capacity) Flush();
  if (size > buffer_.capacity) buffer_ = {std::make_unique_for_overwrite<char[]>(size), size};
  return buffer_.bytes.get() + buffered_;
}

void TextWriter::CommitText(size_t size) {
  buffered_ += size;
  if (buffered_ >= kFlushSize) Flush();
}

void TextWriter::WriteText(std::string_view text) {
  if (text.size() < kFlushSize / 2) return LineSink::WriteText(text);
  if (fd_ < 0) throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied));
  Flush();
  if (background_) background_->Wait();
  WriteAll(text.data(), text.size());
}

void TextWriter::WriteAll(const char* data, size_t size) {
  if (!WriteFully(fd_, std::string_view(data, size))) throw FileFailureFromErrno(errno);
}

void TextWriter::StopBackground() {
  if (!background_) return;
  std::unique_ptr<BackgroundTask> background = std::move(background_);
  background->Wait();
}

void TextWriter::Flush() {
  // A failed flush drops its bytes so that closing does not write them again.
  size_t size = buffered_;
  buffered_ = 0;
  if (!background_ && size < kFlushSize / 2) {  // a small file needs no second thread
    WriteAll(buffer_.bytes.get(), size);
    return;
  }
  // The buffer goes to the second thread; the one it wrote last, which
  // Start waits for, is filled next.
  if (!background_) background_ = std::make_unique<BackgroundTask>();
  background_->Start([fd = fd_, bytes = std::string_view(buffer_.bytes.get(), size)] {
    if (!WriteFully(fd, bytes)) throw FileFailureFromErrno(errno);
  });
  std::swap(buffer_, spare_);
  if (!buffer_.bytes) buffer_ = {std::make_unique_for_overwrite<char[]>(kBufferSize), kBufferSize};
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  try {
    Flush();
    StopBackground();
  } catch (...) {
    background_.reset();
    ::close(fd_);
    fd_ = -1;
    throw;
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw FileFailureFromErrno(errno);
}

}  // namespace merrow
