#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/LineStreams.h"

namespace merrow {

/// Writes a text file a line at a time; every line ends with CR LF. Write
/// failures are raised as `Failure` when the buffer is written, and the ones
/// the system reports late at `Close`.
class TextWriter : public LineSink {
 public:
  /// Creates `path` empty, replacing any file of that name.
  explicit TextWriter(const std::string& path);
  /// Closes without raising when the file is still open (a run that failed).
  ~TextWriter() override;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view line) override;

  /// Writes what is buffered and closes; raises on any failure. Idempotent.
  void Close();

 private:
  static constexpr size_t kBufferSize = 64 * 1024;

  void Flush();
  void WriteAll(std::string_view bytes);

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t buffered_ = 0;
};

}  // namespace merrow
