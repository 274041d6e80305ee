/*
 * Converts one line by walking through it in one of three states: in a brace comment, in a
 * parenthesis comment, or in code. Quotes are looked at in code alone, and a one-character literal
 * there is replaced by the text that Constant builds.
 */
#include "preprocess/CharLiteralReference.h"

#include <cstdio>

namespace merrow::test {
namespace {

/// The text that stands for a one-character literal of `code`.
std::string Constant(unsigned char code) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "$%02X", code);
  // A closing brace inside the comment would end it early, so this code gets the bare number, $7D.
  if (code == '}') return hex;
  // For A, code 65, this gives $41 and then a brace comment showing the letter between the bytes
  // 0x60 and 0xB4.
  return std::string(hex) + " {" + '\x60' + static_cast<char>(code) + '\xB4' + "}";
}

}  // namespace

std::string ReferenceConvertLine(std::string_view line, bool& in_brace_comment,
                                 bool& in_paren_comment) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    if (in_brace_comment) {
      if (line[i] == '}') in_brace_comment = false;
      out += line[i++];
    } else if (in_paren_comment) {
      if (line[i] == '*' && i + 1 < line.size() && line[i + 1] == ')') {
        in_paren_comment = false;
        out += line[i++];
      }
      out += line[i++];
    } else if (line[i] == '{') {
      in_brace_comment = true;
      out += line[i++];
    } else if (line[i] == '(' && i + 1 < line.size() && line[i + 1] == '*') {
      // Both characters are taken at once, so the star in "(*)" cannot also serve as the start of
      // the closing pair.
      in_paren_comment = true;
      out += line[i++];
      out += line[i++];
    } else if (line[i] == '\'') {
      // Read the literal as the compiler would: its value, and where it ends.
      std::string value;
      size_t j = i + 1;
      bool closed = false;
      while (j < line.size()) {
        if (line[j] != '\'') {
          value += line[j++];
        } else if (j + 1 < line.size() && line[j + 1] == '\'') {
          value += '\'';
          j += 2;
        } else {
          closed = true;
          break;
        }
      }
      // Without a closing quote the rest is copied as it stands, and a brace in it opens no
      // comment.
      if (!closed) {
        out += line.substr(i);
        break;
      }
      // Doubled quotes count once, so four quotes in a row hold one character, code 39, and become
      // $27. Empty and longer literals get 0, which falls outside the range below and leaves them
      // unchanged.
      unsigned char code = value.size() == 1 ? static_cast<unsigned char>(value[0]) : 0;
      if (code >= 14 && code <= 127)
        out += Constant(code);
      else
        out += line.substr(i, j + 1 - i);
      i = j + 1;
    } else {
      out += line[i++];
    }
  }
  return out;
}

}  // namespace merrow::test
