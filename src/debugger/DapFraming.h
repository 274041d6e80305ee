#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// Splits what a Debug Adapter Protocol client sends into its messages:
/// each a header of "Name: value" lines, each ended by CR LF, an empty
/// line, then as many bytes of JSON as its Content-Length says. Holds at
/// most one message and its header at a time, so a client that sends
/// endless bytes costs bounded memory; a stream that cannot be read on is
/// broken for good, saying why.
class DapFraming {
 public:
  /// The longest header, and the longest message, taken.
  static constexpr size_t kLongestHeader = 8 * 1024;
  static constexpr size_t kLongestMessage = 16 * 1024 * 1024;

  /// Takes the next bytes from the client.
  void Take(std::string_view bytes);
  /// The next whole message's body; nothing when none is whole yet, or the
  /// stream is broken.
  std::optional<std::string> Next();
  /// Why the stream cannot be read on: a header without Content-Length,
  /// a length that is no number or too great, a header too long.
  const std::optional<std::string>& Broken() const { return broken_; }

 private:
  /// Reads the header at the front of the buffer, once it is whole.
  void ReadHeader();

  std::string buffer_;
  std::optional<size_t> length_;  // of the body, once its header is read
  std::optional<std::string> broken_;
};

/// A message to the client: the header, then `body`.
std::string FrameDapMessage(std::string_view body);

}  // namespace merrow
