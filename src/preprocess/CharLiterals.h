#pragma once

#include <string>

namespace merrow {

/// Rewrites the one-character literals of ordinary source lines as numeric
/// constants, keeping the character visible in a comment beside each.
/// Keeps the comment state from one converted line to the next.
class CharLiteralConverter {
 public:
  /// Rewrites `line` in place.
  void ConvertCharLiterals(std::string& line);
};

}  // namespace merrow
