/*
 * Scans quoted text in which a doubled quote stands for one.
 */
#include "preprocess/QuotedText.h"

#include "common/TextRules.h"

namespace merrow {
namespace {}  // namespace

size_t ClosingQuote(std::string_view text, size_t open) {
  // With 'it''s' opened at 0, the pair at 3 and 4 is skipped and 6 is returned.
  for (size_t at = text.find(kQuote, open + 1); at != std::string_view::npos;
       at = text.find(kQuote, at + 2)) {
    if (at + 1 == text.size() || text[at + 1] != kQuote) return at;
  }
  return std::string_view::npos;
}

std::uint64_t AssembledLength(std::string_view text) {
  std::uint64_t length = 0;
  for (size_t at = 0; at < text.size(); ++at, ++length)
    if (text[at] == kQuote && at + 1 < text.size() && text[at + 1] == kQuote) ++at;
  return length;
}

}  // namespace merrow
