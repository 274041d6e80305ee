#include "preprocess/CharLiterals.h"

#include "common/ByteScan.h"

namespace merrow {
namespace {

constexpr char kQuote = '\'';
constexpr unsigned char kLowestCode = 14;
constexpr unsigned char kHighestCode = 127;

/// Where the literal that opens at `open` closes: the index of its closing
/// quote, or npos when it runs to the end of the line.
size_t LiteralEnd(std::string_view line, size_t open) {
  size_t at = open + 1;
  for (;;) {
    size_t quote = FindByte(line, at, kQuote);
    if (quote == line.size()) return std::string_view::npos;
    if (quote + 1 == line.size() || line[quote + 1] != kQuote) return quote;
    at = quote + 2;  // a doubled quote stands for one quote character
  }
}

/// The one character a literal's content stands for, or -1 when the content
/// is not exactly one character.
int SingleCharacter(std::string_view content) {
  if (content.size() == 1 && content[0] != kQuote) return static_cast<unsigned char>(content[0]);
  if (content == "''") return kQuote;
  return -1;
}

/// The constant that replaces a one-character literal of `code`: "$41 {`A´}",
/// or "$7D" for the closing brace, whose comment would end at the character
/// itself. Written out in one piece, as lines can hold many of them.
void AppendConstant(std::string& out, unsigned char code) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  const char constant[] = {'$', kHexDigits[code >> 4], kHexDigits[code & 0xF], ' ', '{',
                           kGraveAccent, static_cast<char>(code), kAcuteAccent, '}'};
  out.append(constant, code == '}' ? 3 : sizeof constant);
}

}  // namespace

size_t CharLiteralConverter::SkipOpenComment(std::string_view line, size_t from) {
  if (in_brace_comment_) {
    size_t close = FindByte(line, from, '}');
    if (close == line.size()) return close;
    in_brace_comment_ = false;
    return close + 1;
  }
  for (size_t at = from;; ++at) {
    at = FindByte(line, at, '*');
    if (at + 1 >= line.size()) return line.size();
    if (line[at + 1] == ')') {
      in_paren_comment_ = false;
      return at + 2;
    }
  }
}

void CharLiteralConverter::ConvertCharLiterals(std::string& line) {
  std::string_view text(line);
  std::string& out = converted_;  // built only once a literal is rewritten
  out.clear();
  size_t copied_up_to = 0;  // text before this is already in `out`
  size_t at = 0;
  if (in_brace_comment_ || in_paren_comment_) at = SkipOpenComment(text, 0);
  while (at < text.size()) {
    at = FindFirstOf(text, at, kQuote, '{', '(');
    if (at == text.size()) break;
    char c = text[at];
    if (c == '{') {
      in_brace_comment_ = true;
      at = SkipOpenComment(text, at + 1);
    } else if (c == '(') {
      if (at + 1 < text.size() && text[at + 1] == '*') {
        in_paren_comment_ = true;
        at = SkipOpenComment(text, at + 2);
      } else {
        ++at;
      }
    } else {
      size_t close = LiteralEnd(text, at);
      if (close == std::string_view::npos) break;  // open to the end: left as it is
      int code = SingleCharacter(text.substr(at + 1, close - at - 1));
      if (code >= kLowestCode && code <= kHighestCode) {
        out.append(text.substr(copied_up_to, at - copied_up_to));
        AppendConstant(out, static_cast<unsigned char>(code));
        copied_up_to = close + 1;
      }
      at = close + 1;
    }
  }
  if (copied_up_to == 0) return;
  out.append(text.substr(copied_up_to));
  line.swap(out);  // both buffers stay for the lines to come
}

}  // namespace merrow
