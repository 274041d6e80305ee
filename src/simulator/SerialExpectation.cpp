/*
 * Compares output with the expected bytes piece by piece, so that the run's output need not be
 * kept whole. Take advances seen_ and, at the first mismatch, fixes departed_ and starts filling
 * after_; from then on before_ stays as it is. Difference reads this state once the output has
 * ended, and Context quotes both sides of that point.
 */
#include "simulator/SerialExpectation.h"

#include <algorithm>

#include "common/TextRules.h"

namespace merrow {
namespace {

/// How many bytes the problem shows on each side of the first difference.
constexpr std::size_t kContext = 16;

/// `kept` with `bytes` after it, cut to its last kContext bytes.
void KeepLast(std::string& kept, std::string_view bytes) {
  kept.append(bytes.substr(bytes.size() - std::min(bytes.size(), kContext)));
  if (kept.size() > kContext) kept.erase(0, kept.size() - kContext);
}

}  // namespace

void SerialExpectation::Take(std::string_view bytes) {
  std::size_t matched = 0;
  if (!departed_) {
    // Zero once the expected bytes are used up; any further byte then departs at matched 0, which
    // makes departed_ equal to the expected size.
    std::size_t left = expected_.size() - std::min(seen_, expected_.size());
    std::size_t overlap = std::min(bytes.size(), left);
    auto expected = expected_.begin() + static_cast<long>(seen_);
    matched = static_cast<std::size_t>(
        std::mismatch(bytes.begin(), bytes.begin() + static_cast<long>(overlap), expected).first -
        bytes.begin());
    KeepLast(before_, bytes.substr(0, matched));
    // With "abcd" expected, "ab" and then "cX" match one byte of the second piece, so departed_ is
    // 2 + 1 = 3, reported as byte 4.
    if (matched < bytes.size()) departed_ = seen_ + matched;
  }
  if (departed_ && after_.size() < kContext)
    after_.append(bytes.substr(matched, kContext - after_.size()));
  seen_ += bytes.size();
}

std::string SerialExpectation::Context() const {
  std::size_t from = departed_.value_or(seen_);
  std::string expected = before_ + expected_.substr(std::min(from, expected_.size()), kContext);
  return "; expected " + CQuoted(expected) + ", got " + CQuoted(before_ + after_);
}

std::optional<std::string> SerialExpectation::Difference() const {
  // Tested before the lengths, since output that differs may also be shorter or longer; a
  // departure at the expected size is left to the last case.
  if (departed_ && *departed_ < expected_.size())
    return "the serial output differs from " + name_ + " at byte " + Decimal(*departed_ + 1) +
           Context();
  if (seen_ < expected_.size())
    return "the serial output is shorter than " + name_ + ": it ends after " + Decimal(seen_) +
           " of its " + Decimal(expected_.size()) + " bytes" + Context();
  if (seen_ > expected_.size())
    return "the serial output is longer than " + name_ + ": it goes on after its " +
           Decimal(expected_.size()) + " bytes" + Context();
  return std::nullopt;
}

std::string CQuoted(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (char c : bytes) {
    // Unsigned, because a negative char would give a negative index into kDigits below.
    auto code = static_cast<unsigned char>(c);
    if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (code < 32 || code > 126) {
      quoted += "\\x";
      quoted += kDigits[code >> 4];
      quoted += kDigits[code & 15];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace merrow
