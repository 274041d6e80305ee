#pragma once

#include <memory>
#include <string>

#include "common/LineStreams.h"

namespace merrow {

/// Reads a text file a line at a time. A line ends at CR, CR LF or a lone LF;
/// the byte 0x1A ends the file; lines of any length are read whole; reading
/// past the end yields empty lines. Failures are raised as `Failure`.
class TextReader : public LineSource {
 public:
  /// How much of the file is read at a time.
  static constexpr size_t kBufferSize = 256 * 1024;

  /// Opens `path` for reading; raises "File not found" and the like, and
  /// "File access denied" for anything but a regular file.
  explicit TextReader(const std::string& path);
  ~TextReader() override;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool AtEnd() override;
  void ReadLine(std::string& line) override;
  using LineSource::ReadLine;
  /// Reads the next line as ReadLine does, keeping no more than `longest`
  /// bytes of it: false for a longer line, whose first `longest` bytes
  /// `line` then holds, the reader standing inside it. For files whose
  /// lines have a longest form, so that a file of one endless line costs no
  /// more memory than that.
  bool ReadLineUpTo(std::string& line, size_t longest);

  /// Closes the file; raises when the system reports a failure. Idempotent.
  void Close();

 private:
  /// Makes sure at least one unread byte is buffered; false at the file's end.
  bool Fill();
  /// Where the line that starts at pos_ ends inside the buffer: the first
  /// CR, LF or 0x1A from pos_ on, or len_ when the buffer holds none.
  size_t LineEnd() const;

  std::string path_;  // named by its failures
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0;  // the unread bytes are [pos_, len_)
  size_t len_ = 0;
  bool eof_ = false;
};

}  // namespace merrow
