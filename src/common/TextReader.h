#pragma once

#include <string>
#include <vector>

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
  std::string_view BufferedLines() override;
  void SkipBuffered(size_t size) override { pos_ += size; }

  /// Closes the file; raises when the system reports a failure. Idempotent.
  void Close();

 private:
  /// Makes sure at least one unread byte is buffered; false at the file's end.
  bool Fill();
  /// Where the next line end or 0x1A lies in the buffer; len_ when not there.
  size_t FindLineEnd() const;
  /// Where the whole lines that are buffered end; pos_ when there is none.
  size_t WholeLinesEnd() const;
  /// Moves the unread bytes to the front and reads more after them.
  void ReadMore();
  /// Reads into the buffer from len_ on; false at the file's end.
  bool ReadAtEnd();

  int fd_ = -1;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool eof_ = false;
};

}  // namespace merrow
