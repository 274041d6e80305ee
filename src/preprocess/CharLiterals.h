#pragma once

#include <string>

namespace merrow {

/// Rewrites the one-character literals of ordinary source lines as numeric
/// constants, keeping the character visible in a comment beside each:
/// 'A' becomes "$41 {" + grave + "A" + acute + "}", and '}' becomes "$7D".
///
/// A line is read as Pascal reads it, left to right: string literals run to
/// the next quote that is not doubled (or to the end of the line), "{"
/// comments to the next "}", "(*" comments to the next "*)". Only a literal
/// that stands for exactly one character with a code from 14 to 127 is
/// rewritten ('''' stands for the quote); longer and empty literals and
/// everything inside comments stay as they are. A comment still open at the
/// end of a line goes on in the next converted line, so one converter serves
/// a whole run.
class CharLiteralConverter {
 public:
  /// Rewrites one line in place; the cost is linear in its length.
  void ConvertCharLiterals(std::string& line);

  /// True while a "{" comment is open at the end of the last line.
  bool InBraceComment() const { return state_ == State::kBraceComment; }
  /// True while a "(*" comment is open at the end of the last line.
  bool InParenComment() const { return state_ == State::kParenComment; }

 private:
  /// What is open where the scan stands. A literal never outlives its line,
  /// so it is not a state: it is taken whole where it opens.
  enum class State { kCode, kBraceComment, kParenComment };

  State state_ = State::kCode;
  /// The rewritten line, kept so that most lines need no allocation.
  std::string converted_;
};

/// The grave accent that replaces the opening quote of a converted literal.
inline constexpr char kGraveAccent = '\x60';
/// The acute accent (Latin-1 0xB4) that replaces the closing quote.
inline constexpr char kAcuteAccent = '\xB4';

}  // namespace merrow
