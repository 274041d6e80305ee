#include "preprocess/CharLiterals.h"

#include "common/TextRules.h"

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
    size_t quote = line.find(kQuote, at);
    if (quote == std::string_view::npos) return quote;
    if (quote + 1 < line.size() && line[quote + 1] == kQuote) {
      at = quote + 2;  // a doubled quote stands for one quote character
      continue;
    }
    return quote;
  }
}

/// The one character a literal's content stands for, or -1 when the content
/// is not exactly one character.
int SingleCharacter(std::string_view content) {
  if (content.size() == 1 && content[0] != kQuote) return static_cast<unsigned char>(content[0]);
  if (content == "''") return kQuote;
  return -1;
}

/// The constant that replaces a one-character literal of `code`.
void AppendConstant(std::string& out, unsigned char code) {
  out += '$';
  out += Hex2(code);
  if (code == '}') return;  // its comment would end at the character itself
  out += " {";
  out += kGraveAccent;
  out += static_cast<char>(code);
  out += kAcuteAccent;
  out += '}';
}

}  // namespace

size_t CharLiteralConverter::SkipOpenComment(std::string_view line, size_t from) {
  size_t close = in_brace_comment_ ? line.find('}', from) : line.find("*)", from);
  if (close == std::string_view::npos) return line.size();
  size_t after = close + (in_brace_comment_ ? 1 : 2);
  in_brace_comment_ = in_paren_comment_ = false;
  return after;
}

void CharLiteralConverter::ConvertCharLiterals(std::string& line) {
  std::string_view text(line);
  std::string out;          // built only once a literal is rewritten
  size_t copied_up_to = 0;  // text before this is already in `out`
  size_t at = 0;
  if (in_brace_comment_ || in_paren_comment_) at = SkipOpenComment(text, 0);
  while (at < text.size()) {
    char c = text[at];
    if (c == '{') {
      in_brace_comment_ = true;
      at = SkipOpenComment(text, at + 1);
    } else if (c == '(' && at + 1 < text.size() && text[at + 1] == '*') {
      in_paren_comment_ = true;
      at = SkipOpenComment(text, at + 2);
    } else if (c == kQuote) {
      size_t close = LiteralEnd(text, at);
      if (close == std::string_view::npos) break;  // open to the end: left as it is
      int code = SingleCharacter(text.substr(at + 1, close - at - 1));
      if (code >= kLowestCode && code <= kHighestCode) {
        if (out.empty()) out.reserve(text.size() + 16);
        out.append(text.substr(copied_up_to, at - copied_up_to));
        AppendConstant(out, static_cast<unsigned char>(code));
        copied_up_to = close + 1;
      }
      at = close + 1;
    } else {
      ++at;
    }
  }
  if (copied_up_to == 0) return;
  out.append(text.substr(copied_up_to));
  line.swap(out);
}

}  // namespace merrow
