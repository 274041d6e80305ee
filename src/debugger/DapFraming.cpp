/*
 * Collects the client's bytes in buffer_ and cuts messages out of them in two stages. ReadHeader
 * removes a whole header and leaves the body's size in length_; Next removes that many bytes and
 * turns to the following header. One piece of input can complete several messages, so Next is to
 * be called until it returns nothing.
 */
#include "debugger/DapFraming.h"

#include "common/TextRules.h"

namespace merrow {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLengthField = "CONTENT-LENGTH:";

/// The decimal number that is the whole of `text` (blanks around it
/// aside), when it is no greater than `most`.
std::optional<size_t> Length(std::string_view text, size_t most) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(c - '0');
    // Checked after each digit, so that a long run of digits cannot overflow value.
    if (value > most) return std::nullopt;
  }
  return value;
}

}  // namespace

void DapFraming::Take(std::string_view bytes) {
  if (broken_) return;
  buffer_.append(bytes);
  if (!length_) ReadHeader();
}

void DapFraming::ReadHeader() {
  size_t end = buffer_.find(kHeaderEnd);
  if (end == std::string::npos) {
    if (buffer_.size() > kLongestHeader) broken_ = "a message header longer than 8 KB";
    return;
  }
  if (end > kLongestHeader) {
    broken_ = "a message header longer than 8 KB";
    return;
  }
  // The last line keeps its CR LF, so each find in the loop succeeds.
  std::string_view header = std::string_view(buffer_).substr(0, end + 2);
  std::optional<size_t> length;
  bool named = false;
  while (!header.empty()) {
    size_t line_end = header.find("\r\n");
    std::string_view line = header.substr(0, line_end);
    header.remove_prefix(line_end + 2);
    if (!StartsWithUpperCased(line, kLengthField)) continue;
    named = true;
    // When the field is repeated, the last one counts.
    length = Length(line.substr(kLengthField.size()), kLongestMessage);
  }
  if (!named) {
    broken_ = "a message header without Content-Length";
    return;
  }
  if (!length) {
    broken_ = "a Content-Length that is no number of bytes up to 16 MB";
    return;
  }
  buffer_.erase(0, end + kHeaderEnd.size());
  length_ = length;
}

std::optional<std::string> DapFraming::Next() {
  if (broken_ || !length_ || buffer_.size() < *length_) return std::nullopt;
  std::string body = buffer_.substr(0, *length_);
  buffer_.erase(0, *length_);
  length_.reset();
  // Take reads no header while length_ is set, so one that is already in the buffer has to be read
  // here.
  ReadHeader();
  return body;
}

std::string FrameDapMessage(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message.append(body);
  return message;
}

}  // namespace merrow
