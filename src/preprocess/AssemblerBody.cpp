/*
 * Sorts body lines by looking for a closing END first and a leading BEGIN second, and cuts out
 * what precedes that END with the same search.
 */
#include "preprocess/AssemblerBody.h"

#include "common/TextRules.h"

namespace merrow {
namespace {

constexpr std::string_view kEnd = "END;";
constexpr std::string_view kBegin = "BEGIN";

/// Where the "END;" that closes a body begins; npos when the line closes none.
size_t ClosingEnd(std::string_view line) {
  // In "SEND; END;" the match at 1 follows an S, so the search goes on and returns 6.
  for (size_t at = FindUpperCased(line, kEnd); at != std::string_view::npos;
       at = FindUpperCased(line, kEnd, at + 1)) {
    if (at == 0 || !IsIdentifierCharacter(line[at - 1])) return at;
  }
  return std::string_view::npos;
}

bool ClosesBody(std::string_view line) { return ClosingEnd(line) != std::string_view::npos; }

bool BeginsWithBegin(std::string_view line) {
  std::string_view rest = TrimStart(line);
  return StartsWithUpperCased(rest, kBegin) &&
         (rest.size() == kBegin.size() || !IsIdentifierCharacter(rest[kBegin.size()]));
}

}  // namespace

BodyLine KindOfBodyLine(std::string_view line) {
  // Tested first, so "BEGIN END;" closes the body.
  if (ClosesBody(line)) return BodyLine::kEnd;
  if (BeginsWithBegin(line)) return BodyLine::kBegin;
  return BodyLine::kAssembler;
}

std::optional<std::string_view> CodeBeforeEnd(std::string_view line) {
  // Call this only for a closing line: npos would take the whole line.
  std::string_view before = Trim(line.substr(0, ClosingEnd(line)));
  if (before.empty() || before.starts_with(';')) return std::nullopt;
  return before;
}

}  // namespace merrow
