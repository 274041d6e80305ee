#include "memory/CodeSize.h"

#include "common/TextRules.h"

namespace merrow {

std::optional<std::uint64_t> ParseCodeSize(std::string_view text) {
  text = Trim(text);
  std::uint64_t unit = 1;
  if (!text.empty() && (text.back() == 'K' || text.back() == 'k')) {
    unit = 1024;
    text.remove_suffix(1);
  }
  if (text.empty()) return std::nullopt;
  // Leading zeros say nothing; six digits after them hold every size there
  // is, more could only overflow.
  size_t significant = text.find_first_not_of('0');
  if (significant != std::string_view::npos && text.size() - significant > 6) return std::nullopt;
  std::uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  std::uint64_t size = number * unit;
  if (size == 0 || size > kLargestCodeSize) return std::nullopt;
  return size;
}

}  // namespace merrow
