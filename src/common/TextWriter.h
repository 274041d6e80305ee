#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/LineStreams.h"
#include "common/ReplacementFile.h"

namespace merrow {

/// Writes a text file a line at a time; every line ends with CR LF. The
/// lines go to a new file beside the old one (ReplacementFile), which keeps
/// its bytes until Replace. Write failures are raised as `Failure` when the
/// buffer is written, and the ones the system reports late at `Close`.
class TextWriter : public LineSink {
 public:
  /// Starts the new file for `path`; any file of that name stays as it is
  /// until Replace.
  explicit TextWriter(const std::string& path);
  /// Removes the new file unless Replace has put it in place.
  ~TextWriter() override;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view line) override;

  /// Writes what is buffered and closes; raises on any failure. Idempotent.
  void Close();
  /// After Close: the new file takes the place of the old one, whole.
  void Replace();

 private:
  static constexpr size_t kBufferSize = 64 * 1024;

  void Flush();
  void WriteAll(std::string_view bytes);

  ReplacementFile file_;
  std::unique_ptr<char[]> buffer_;
  size_t buffered_ = 0;
};

}  // namespace merrow
