/*
 * Splits a byte stream into lines while sending the bytes on first. Take passes each piece to
 * pass_on_, Keep collects it in line_ and length_, and LineDone reports the line and resets both.
 * A line may span several Take calls, so Finish must follow the last one.
 */
#include "tools/LineRelay.h"

#include <algorithm>
#include <utility>

namespace merrow {

LineRelay::LineRelay(std::function<void(std::string_view)> pass_on,
                     std::function<void(const RelayedLine&)> line_done)
    : pass_on_(std::move(pass_on)), line_done_(std::move(line_done)) {}

void LineRelay::Take(std::string_view bytes) {
  // Passed on a line at a time, so that what is added after a line comes
  // right after it, even when the program wrote many lines at once.
  while (!bytes.empty()) {
    // "ab\r" then "\ncd" reports "ab" once, as kLineFeed; "ab\r" then "cd" reports it as
    // kCarriageReturn before "cd" starts a new line.
    if (after_carriage_return_) {
      after_carriage_return_ = false;
      if (bytes.front() == '\n') {
        pass_on_(bytes.substr(0, 1));
        bytes.remove_prefix(1);
        LineDone(LineEnd::kLineFeed);
        continue;
      }
      LineDone(LineEnd::kCarriageReturn);
    }
    size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      pass_on_(bytes);
      Keep(bytes);
      return;
    }
    size_t next = end + 1;
    if (bytes[end] == '\r' && next == bytes.size()) {
      pass_on_(bytes);
      Keep(bytes.substr(0, end));
      after_carriage_return_ = true;
      return;
    }
    LineEnd line_end = LineEnd::kLineFeed;
    if (bytes[end] == '\r') {
      if (bytes[next] == '\n')
        ++next;
      else
        line_end = LineEnd::kCarriageReturn;
    }
    pass_on_(bytes.substr(0, next));
    Keep(bytes.substr(0, end));
    LineDone(line_end);
    bytes.remove_prefix(next);
  }
}

void LineRelay::Finish() {
  if (after_carriage_return_) {
    after_carriage_return_ = false;
    LineDone(LineEnd::kCarriageReturn);
  } else if (length_ > 0) {
    LineDone(LineEnd::kNone);
  }
}

void LineRelay::Keep(std::string_view text) {
  length_ += text.size();
  // With line_ full the count is 0: nothing is appended, while length_ still grows, which makes
  // Cut() true.
  line_.append(text.substr(0, kLongestReadLine - std::min(line_.size(), kLongestReadLine)));
}

void LineRelay::LineDone(LineEnd end) {
  // The text is a view of line_, valid only during this call.
  line_done_(RelayedLine{line_, end, length_});
  line_.clear();
  length_ = 0;
}

}  // namespace merrow
