#include "common/LineStreams.h"

namespace merrow {

char* LineSink::ReserveText(size_t size) {
  if (reserved_.size() < size) reserved_.resize(size);
  return reserved_.data();
}

void LineSink::CommitText(size_t size) {
  std::string_view text(reserved_.data(), size);
  for (size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n")) {
    WriteLine(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
}

}  // namespace merrow
