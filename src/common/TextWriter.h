#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/BackgroundTask.h"
#include "common/LineStreams.h"

namespace merrow {

/// Writes a text file a line at a time; every line ends with CR LF. Write
/// failures are raised as `Failure`, the ones the system reports late at
/// `Close` too. A large file is written on a second thread, a buffer at a
/// time, while the next buffer fills.
class TextWriter : public LineSink {
 public:
  /// Creates `path` empty, replacing any file of that name.
  explicit TextWriter(const std::string& path);
  /// Closes without raising when the file is still open (a run that failed).
  ~TextWriter() override;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view line) override;
  char* ReserveText(size_t size) override;
  void CommitText(size_t size) override;
  /// A large text is written straight from where it stands, after what is
  /// buffered, on the calling thread.
  void WriteText(std::string_view text) override;

  /// Writes what is buffered and closes; raises on any failure. Idempotent.
  void Close();

 private:
  /// A buffer and how much it holds.
  struct Buffer {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
  };

  void Flush();
  void WriteAll(const char* data, size_t size);
  /// Stops the second thread, waiting for its write; raises its failure.
  void StopBackground();

  int fd_ = -1;
  Buffer buffer_;  // the one being filled
  size_t buffered_ = 0;
  Buffer spare_;  // the one the second thread writes, or empty
  std::unique_ptr<BackgroundTask> background_;
};

}  // namespace merrow
