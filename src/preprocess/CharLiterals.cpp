#include "preprocess/CharLiterals.h"

#include <string_view>

#include "common/ByteSet.h"
#include "common/TextRules.h"
#include "preprocess/QuotedText.h"

namespace merrow {
namespace {

constexpr size_t kNone = std::string_view::npos;

/// The bytes at which something may open in code: a literal, a "{" comment
/// or a "(*" comment. Every other byte is passed over unseen.
constexpr ByteSet kOpensInCode("'{(");

/// The code of the one character that the literal from `open` to `close`
/// stands for: 'A' or '''' (a doubled quote); 0 for any other literal.
unsigned OneCharacter(std::string_view text, size_t open, size_t close) {
  if (close - open == 2) return static_cast<unsigned char>(text[open + 1]);
  if (close - open == 3 && text[open + 1] == kQuote) return static_cast<unsigned char>(kQuote);
  return 0;
}

bool IsConvertible(unsigned code) { return code >= 14 && code <= 127; }

/// Appends the constant that stands for a literal of `code`.
void AppendConstant(std::string& out, unsigned code) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  const char constant[] = {'$',          kHexDigits[code >> 4],   kHexDigits[code & 0xF], ' ', '{',
                           kGraveAccent, static_cast<char>(code), kAcuteAccent,           '}'};
  // The closing brace gets no comment: the comment would end at it.
  out.append(constant, code == '}' ? 3 : sizeof constant);
}

}  // namespace

void CharLiteralConverter::ConvertCharLiterals(std::string& line) {
  const std::string_view text = line;
  bool rewritten = false;
  size_t copied = 0;  // once rewritten: the bytes before this are in converted_
  size_t at = 0;
  while (at < text.size()) {
    if (state_ == State::kBraceComment) {
      size_t close = text.find('}', at);
      if (close == kNone) break;
      state_ = State::kCode;
      at = close + 1;
    } else if (state_ == State::kParenComment) {
      size_t close = text.find("*)", at);
      if (close == kNone) break;
      state_ = State::kCode;
      at = close + 2;
    } else {
      at = kOpensInCode.FindIn(text, at);
      if (at == text.size()) break;
      if (text[at] == '{') {
        state_ = State::kBraceComment;
        ++at;
      } else if (text[at] == '(') {
        // "(*" opens a comment that "*)" closes, but not the ")" of "(*)".
        bool opens = at + 1 < text.size() && text[at + 1] == '*';
        if (opens) state_ = State::kParenComment;
        at += opens ? 2 : 1;
      } else {
        size_t close = ClosingQuote(text, at);
        if (close == kNone) break;  // an unclosed literal runs to the end of the line
        unsigned code = OneCharacter(text, at, close);
        if (IsConvertible(code)) {
          if (!rewritten) converted_.clear();
          converted_.append(text.substr(copied, at - copied));
          AppendConstant(converted_, code);
          copied = close + 1;
          rewritten = true;
        }
        at = close + 1;
      }
    }
  }
  if (!rewritten) return;
  converted_.append(text.substr(copied));
  line.swap(converted_);
}

}  // namespace merrow
