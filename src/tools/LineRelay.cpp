#include "tools/LineRelay.h"

#include <utility>

namespace merrow {

LineRelay::LineRelay(std::function<void(std::string_view)> pass_on,
                     std::function<void(std::string_view, bool)> line_done)
    : pass_on_(std::move(pass_on)), line_done_(std::move(line_done)) {}

void LineRelay::Take(std::string_view bytes) {
  // Passed on a line at a time, so that what is added after a line comes
  // right after it, even when the program wrote many lines at once.
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view part = bytes.substr(0, end == std::string_view::npos ? end : end + 1);
    pass_on_(part);
    std::string_view text = bytes.substr(0, end);
    if (!too_long_ && line_.size() + text.size() <= kLongestReadLine)
      line_.append(text);
    else
      too_long_ = true;
    if (end == std::string_view::npos) return;
    LineDone(true);
    bytes.remove_prefix(end + 1);
  }
}

void LineRelay::Finish() {
  if (!line_.empty() || too_long_) LineDone(false);
}

void LineRelay::LineDone(bool ended) {
  if (!too_long_) {
    std::string_view line = line_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line_done_(line, ended);
  }
  line_.clear();
  too_long_ = false;
}

}  // namespace merrow
