#pragma once

#include <string>
#include <string_view>

namespace merrow {

/// Rewrites the one-character literals of ordinary source lines as numeric
/// constants, keeping the character visible in a comment beside each:
/// 'A' becomes "$41 {" + grave + "A" + acute + "}", and '}' becomes "$7D".
///
/// A line is read as Pascal reads it, left to right: string literals run to
/// the next quote that is not doubled (or to the end of the line), "{"
/// comments to the next "}", "(*" comments to the next "*)". Only a literal
/// holding exactly one character with a code from 14 to 127 is rewritten;
/// longer and empty literals and everything inside comments stay as they are.
/// A comment still open at the end of a line goes on in the next converted
/// line, so one converter serves a whole run.
class CharLiteralConverter {
 public:
  /// Rewrites `line` in place; the cost is linear in its length.
  void ConvertCharLiterals(std::string& line);

  /// True while a "{" comment is open at the end of the last line.
  bool InBraceComment() const { return in_brace_comment_; }
  /// True while a "(*" comment is open at the end of the last line.
  bool InParenComment() const { return in_paren_comment_; }

 private:
  /// Skips to the end of the open comment; returns where scanning goes on,
  /// or the line's size when the comment runs past it.
  size_t SkipOpenComment(std::string_view line, size_t from);

  bool in_brace_comment_ = false;
  bool in_paren_comment_ = false;
  /// Where a converted line is built; kept so that lines need no allocation.
  std::string converted_;
};

/// The grave accent that replaces the opening quote of a converted literal.
inline constexpr char kGraveAccent = '\x60';
/// The acute accent (Latin-1 0xB4) that replaces the closing quote.
inline constexpr char kAcuteAccent = '\xB4';

}  // namespace merrow
