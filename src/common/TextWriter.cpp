/*
 * Gathers lines in a buffer so that the replacement file gets few, large writes. WriteLine fills
 * the buffer, Flush empties it when the next line does not fit, and Close writes the rest; Replace
 * comes last, after Close.
 */
#include "common/TextWriter.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/Failure.h"
#include "common/FileSystem.h"

namespace merrow {

TextWriter::TextWriter(const std::string& path)
    : file_(path), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

TextWriter::~TextWriter() = default;

void TextWriter::WriteLine(std::string_view line) {
  if (file_.Descriptor() < 0)
    throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied), file_.Target());
  // The 2 is for CR LF. Flushing first also keeps the lines in order when a long one then goes
  // past the buffer.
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
  if (!WriteFully(file_.Descriptor(), bytes)) throw FileFailureFromErrno(errno, file_.Target());
}

void TextWriter::Flush() {
  // A failed flush drops its bytes so that closing does not write them again.
  size_t size = buffered_;
  buffered_ = 0;
  WriteAll(std::string_view(buffer_.get(), size));
}

void TextWriter::Close() {
  if (file_.Descriptor() < 0) return;
  size_t size = std::exchange(buffered_, 0);
  if (!WriteFully(file_.Descriptor(), std::string_view(buffer_.get(), size))) {
    // Saved at once, since Discard may make system calls that change errno.
    int error = errno;
    file_.Discard();
    throw FileFailureFromErrno(error, file_.Target());
  }
  file_.Close();
}

void TextWriter::Replace() { file_.Replace(); }

}  // namespace merrow
