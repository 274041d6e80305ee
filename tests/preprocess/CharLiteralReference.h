#pragma once

#include <string>
#include <string_view>

namespace merrow::test {

/// A slow, plain statement of the character-literal rule, one character at
/// a time, to check the real converter against. Returns the converted line;
/// the two flags carry the open comment from one line to the next, as the
/// converter's own state does.
std::string ReferenceConvertLine(std::string_view line, bool& in_brace_comment,
                                 bool& in_paren_comment);

}  // namespace merrow::test
