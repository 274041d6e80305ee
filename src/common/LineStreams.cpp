#include "common/LineStreams.h"

#include <cstring>

namespace merrow {
namespace {

/// WriteText reserves at most this much at a time (more only for a longer
/// line), so that a file's writer never needs a larger buffer for it.
constexpr size_t kWriteAtOnce = 256 * 1024;

}  // namespace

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

void LineSink::WriteText(std::string_view text) {
  while (!text.empty()) {
    size_t size = text.size();
    if (size > kWriteAtOnce) {
      size_t cut = text.rfind('\n', kWriteAtOnce - 1);
      if (cut == std::string_view::npos) cut = text.find('\n', kWriteAtOnce);
      size = cut == std::string_view::npos ? text.size() : cut + 1;
    }
    std::memcpy(ReserveText(size), text.data(), size);
    CommitText(size);
    text.remove_prefix(size);
  }
}

}  // namespace merrow
