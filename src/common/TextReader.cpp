#include "common/TextReader.h"

#include <cerrno>

#include "common/ByteSet.h"
#include "common/Failure.h"
#include "common/FileSystem.h"

namespace merrow {
namespace {

constexpr char kEndOfFile = 0x1A;

/// The bytes that end a line: CR, LF and 0x1A, which ends the file too.
constexpr ByteSet kLineEnds("\r\n\x1A");

}  // namespace

TextReader::TextReader(const std::string& path) : path_(path) {
  fd_ = OpenForReading(path);
  if (fd_ < 0) throw FileFailureFromErrno(errno, path_);
  // Only a regular file is a text file: a directory cannot be read, a FIFO
  // or a device may never end (/dev/zero is one endless line).
  if (InfoOfOpen(fd_).kind != FileKind::kRegular) {
    CloseFile(fd_);
    fd_ = -1;
    throw Failure(kFileAccessDenied, FileFailureText(kFileAccessDenied), path_);
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
}

TextReader::~TextReader() {
  if (fd_ >= 0) CloseFile(fd_);
}

bool TextReader::Fill() {
  if (pos_ < len_) return true;
  if (eof_ || fd_ < 0) return false;
  pos_ = len_ = 0;
  long got = ReadSome(fd_, buffer_.get(), kBufferSize);
  if (got < 0) throw FileFailureFromErrno(errno, path_);
  len_ = static_cast<size_t>(got);
  eof_ = len_ == 0;
  return !eof_;
}

size_t TextReader::LineEnd() const {
  return kLineEnds.FindIn(std::string_view(buffer_.get(), len_), pos_);
}

bool TextReader::AtEnd() { return !Fill() || buffer_[pos_] == kEndOfFile; }

void TextReader::ReadLine(std::string& line) { ReadLineUpTo(line, std::string::npos); }

bool TextReader::ReadLineUpTo(std::string& line, size_t longest) {
  line.clear();
  while (Fill()) {
    size_t end = LineEnd();
    size_t room = longest - line.size();
    if (end - pos_ > room) {
      line.append(buffer_.get() + pos_, room);
      pos_ += room;
      return false;
    }
    line.append(buffer_.get() + pos_, end - pos_);
    pos_ = end;
    if (end == len_) continue;  // the line goes on in the next part of the file
    char line_end = buffer_[end];
    if (line_end == kEndOfFile) return true;  // stays unread: the file ends here
    ++pos_;
    if (line_end == '\r' && Fill() && buffer_[pos_] == '\n') ++pos_;
    return true;
  }
  return true;
}

void TextReader::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (!CloseFile(fd)) throw FileFailureFromErrno(errno, path_);
}

}  // namespace merrow
