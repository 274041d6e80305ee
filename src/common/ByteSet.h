#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace merrow {

/// A set of byte values, for scans that pass over every byte that is not in
/// it: a line's end, the next byte a rule must look at.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view members) {
    for (char c : members) in_[static_cast<unsigned char>(c)] = 1;
  }

  constexpr bool Contains(char c) const { return In(c) != 0; }

  /// The index of the first byte of `text` from `at` on that is in the set;
  /// text.size() when there is none.
  constexpr size_t FindIn(std::string_view text, size_t at) const {
    // Four bytes a step: most bytes are not in the set, and one branch for
    // four costs less than one for each, or than a call to search.
    while (at + 4 <= text.size() &&
           (In(text[at]) | In(text[at + 1]) | In(text[at + 2]) | In(text[at + 3])) == 0)
      at += 4;
    while (at < text.size() && !Contains(text[at])) ++at;
    return at;
  }

 private:
  constexpr unsigned In(char c) const { return in_[static_cast<unsigned char>(c)]; }

  std::array<unsigned char, 256> in_{};
};

}  // namespace merrow
