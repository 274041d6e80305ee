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

TextReader::TextReader(const std::string& path, ByteMarker marker, bool read_ahead)
    : marker_(marker) {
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
  current_ = FreePart(parts_.size());
  data_ = parts_[current_].get();
  if (read_ahead && static_cast<std::uint64_t>(st.st_size) > 2 * kBufferSize) {
    for (auto& reader : readers_) reader = std::make_unique<BackgroundTask>();
    for (size_t i = 0; i < kReadAhead; ++i) ReadAhead();
  }
}

bool TextReader::ReadsAhead() const { return readers_[0] != nullptr; }

void TextReader::StopReadingAhead() {
  for (auto& reader : readers_) reader.reset();  // each waits for its reads
}

void TextReader::ReadAhead() {
  // Part n goes into read n % kReadAhead, on thread n % kReaders.
  Ahead& read = reads_[parts_read_ % kReadAhead];
  read.index = FreePart(current_);
  read.part = parts_[read.index];
  const size_t reader = parts_read_ % kReaders;
  ++under_way_on_[reader];
  readers_[reader]->Queue(
      [this, &read, number = parts_read_++] {
        read.got = ReadPart(number, read.part.get() + kKeep, read.marks);
      },
      kReadAhead / kReaders);
}

size_t TextReader::FreePart(size_t other) {
  for (size_t i = 0; i < parts_.size(); ++i)
    if (i != other && parts_[i].use_count() == 1) return i;
  parts_.emplace_back(new char[kPartSize]);
  return parts_.size() - 1;
}

std::span<const char* const> TextReader::BufferedMarks() {
  while (next_mark_ < marks_.size() && marks_[next_mark_] < data_ + pos_) ++next_mark_;
  return std::span<const char* const>(marks_).subspan(next_mark_);
}

std::shared_ptr<const char> TextReader::KeepBuffered() {
  return std::shared_ptr<const char>(parts_[current_], data_);
}

TextReader::~TextReader() {
  StopReadingAhead();  // the reads must end before the close
  if (fd_ >= 0) ::close(fd_);
}

size_t TextReader::ReadPart(std::uint64_t number, char* into, std::vector<const char*>& marks) {
  // Each part is read whole from where it lies in the file, so that parts
  // can be read side by side; only the last is shorter.
  const auto at = static_cast<off_t>(number * kBufferSize);
  size_t got = 0;
  while (got < kBufferSize) {
    ssize_t more = ::pread(fd_, into + got, kBufferSize - got, at + static_cast<off_t>(got));
    if (more < 0 && errno == EINTR) continue;
    if (more < 0) throw FileFailureFromErrno(errno);
    if (more == 0) break;
    got += static_cast<size_t>(more);
  }
  // The parts are not cleared when made: the bytes that readers of the
  // buffered lines may read past them are given a value here.
  std::memset(into + got, 0, kReadPast);
  marks.clear();
  if (marker_) marker_(std::string_view(into, got), marks);
  return got;
}

void TextReader::ReadMore() {
  size_t kept = len_ - pos_;
  if (eof_ || fd_ < 0 || kept > kKeep) return;
  // The next part is the one read ahead; without reading ahead, the same
  // part again unless a reader of its lines keeps it.
  size_t next = current_;
  size_t got = 0;
  const std::vector<const char*>* read_marks = &read_marks_;
  if (ReadsAhead()) {
    Ahead& read = reads_[next_read_];
    // Each thread ends its reads in order: this is its oldest.
    const size_t reader = next_read_ % kReaders;
    readers_[reader]->WaitUntil(--under_way_on_[reader]);
    next_read_ = (next_read_ + 1) % kReadAhead;
    got = read.got;
    next = read.index;
    read.part.reset();
    read_marks = &read.marks;
  } else if (parts_[current_].use_count() > 1) {
    next = FreePart(current_);
  }
  char* part = parts_[next].get();
  std::memmove(part + kKeep - kept, data_ + pos_, kept);
  if (!ReadsAhead()) got = ReadPart(parts_read_++, part + kKeep, read_marks_);
  // The file ends with its first short part: what a file that grows while
  // it is read gains after that is not read, as it would leave a gap.
  if (ended_) {
    got = 0;
    std::memset(part + kKeep, 0, kReadPast);
  }
  ended_ = got < kBufferSize;
  // The bytes kept are marked again where they now stand, with the bytes
  // read after them to look at.
  marks_.clear();
  next_mark_ = 0;
  if (marker_) {
    marker_(std::string_view(part + kKeep - kept, kept), marks_);
    if (got > 0) marks_.insert(marks_.end(), read_marks->begin(), read_marks->end());
  }
  current_ = next;
  if (got == 0) {
    eof_ = true;
    StopReadingAhead();
  } else if (ReadsAhead()) {
    ReadAhead();
  }
  data_ = part;
  pos_ = kKeep - kept;
  len_ = kKeep + got;
}

bool TextReader::Fill() {
  if (pos_ < len_) return true;
  ReadMore();
  return pos_ < len_;
}

size_t TextReader::WholeLinesEnd() const {
  for (size_t end = len_; end > pos_; --end) {
    char c = data_[end - 1];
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
  return std::string_view(data_ + pos_, end - pos_);
}

bool TextReader::AtEnd() { return !Fill() || data_[pos_] == kEndOfFile; }

size_t TextReader::FindLineEnd() const {
  return FindFirstOf(std::string_view(data_, len_), pos_, '\r', '\n', kEndOfFile);
}

void TextReader::ReadLine(std::string& line) {
  // Most lines end inside the buffer, with their whole line end there too.
  size_t stop = FindLineEnd();
  if (len_ - stop >= 2 && data_[stop] != kEndOfFile) {
    line.assign(data_ + pos_, stop - pos_);
    pos_ = stop + (data_[stop] == '\r' && data_[stop + 1] == '\n' ? 2 : 1);
    return;
  }
  line.clear();
  while (Fill()) {
    stop = FindLineEnd();
    line.append(data_ + pos_, stop - pos_);
    pos_ = stop;
    if (stop == len_) continue;
    char line_end = data_[stop];
    if (line_end == kEndOfFile) return;  // stays unread: the file ends here
    ++pos_;
    if (line_end == '\r' && Fill() && data_[pos_] == '\n') ++pos_;
    return;
  }
}

void TextReader::Close() {
  if (fd_ < 0) return;
  StopReadingAhead();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw FileFailureFromErrno(errno);
}

}  // namespace merrow
