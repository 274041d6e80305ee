#pragma once

#include <string>
#include <string_view>

namespace merrow::test {

/// A line that the character-literal conversion wrote, with each constant it
/// wrote turned back into the literal it stands for: "$41 {`A´}" into 'A',
/// "$27 {`'´}" into '''' and "$7D" into '}'. For lines whose source held no
/// "$", so that every "$" begins such a constant.
inline std::string Unconverted(std::string_view line) {
  constexpr size_t kConstant = 9;  // "$HH {`c´}"
  std::string back;
  for (size_t at = 0; at < line.size();) {
    if (line[at] != '$') {
      back += line[at++];
    } else if (line.substr(at, 3) == "$7D") {
      back += "'}'";
      at += 3;
    } else {
      char c = line.size() - at >= kConstant ? line[at + 6] : '?';
      back += c == '\'' ? std::string("''''") : std::string{'\'', c, '\''};
      at += kConstant;
    }
  }
  return back;
}

}  // namespace merrow::test
