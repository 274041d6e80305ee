#include "simulator/SerialExpectation.h"

#include <algorithm>

#include "common/TextRules.h"

namespace merrow {

void SerialExpectation::Take(std::string_view bytes) {
  if (!first_difference_ && seen_ < expected_.size()) {
    std::string_view expected = std::string_view(expected_).substr(seen_, bytes.size());
    auto [given, wanted] = std::mismatch(
        bytes.begin(), bytes.begin() + static_cast<long>(expected.size()), expected.begin());
    if (given != bytes.begin() + static_cast<long>(expected.size()))
      first_difference_ = seen_ + static_cast<std::size_t>(given - bytes.begin());
  }
  seen_ += bytes.size();
}

std::optional<std::string> SerialExpectation::Difference() const {
  if (first_difference_)
    return "the serial output differs from " + name_ + " at byte " +
           Decimal(*first_difference_ + 1);
  if (seen_ < expected_.size())
    return "the serial output is shorter than " + name_ + ": it ends after " + Decimal(seen_) +
           " of its " + Decimal(expected_.size()) + " bytes";
  if (seen_ > expected_.size())
    return "the serial output is longer than " + name_ + ": it goes on after its " +
           Decimal(expected_.size()) + " bytes";
  return std::nullopt;
}

}  // namespace merrow
