#include "tools/LineRelay.h"

#include <utility>

namespace merrow {

LineRelay::LineRelay(std::function<void(std::string_view)> pass_on,
                     std::function<void(std::string_view)> line_done)
    : pass_on_(std::move(pass_on)), line_done_(std::move(line_done)) {}

void LineRelay::Take(std::string_view bytes) {
  pass_on_(bytes);
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view part = bytes.substr(0, end);
    if (!too_long_ && line_.size() + part.size() <= kLongestReadLine)
      line_.append(part);
    else
      too_long_ = true;
    if (end == std::string_view::npos) return;
    LineDone();
    bytes.remove_prefix(end + 1);
  }
}

void LineRelay::Finish() {
  if (!line_.empty() || too_long_) LineDone();
}

void LineRelay::LineDone() {
  if (!too_long_) {
    std::string_view line = line_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line_done_(line);
  }
  line_.clear();
  too_long_ = false;
}

}  // namespace merrow
