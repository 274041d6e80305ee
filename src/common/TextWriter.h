#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/LineStreams.h"

namespace merrow {

/// Writes a text file a line at a time; every line ends with CR LF. Write
/// failures are raised as `Failure`, the ones the system reports late at
/// `Close` too.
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
  void Flush();
  void WriteAll(const char* data, size_t size);

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t buffered_ = 0;
};

}  // namespace merrow
