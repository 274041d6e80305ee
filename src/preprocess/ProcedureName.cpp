#include "preprocess/ProcedureName.h"

#include <algorithm>

namespace merrow {
namespace {

/// Where the name is looked for when the header has neither keyword.
constexpr size_t kFallbackStart = 9;

bool IsIdentifierCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The index just after the first "PROCEDURE" or "FUNCTION", whichever
/// comes first; the fallback position when the line holds neither.
size_t NameSearchStart(std::string_view line) {
  constexpr std::string_view kProcedure = "PROCEDURE";
  constexpr std::string_view kFunction = "FUNCTION";
  size_t procedure = line.find(kProcedure);
  size_t function = line.find(kFunction);
  if (procedure == std::string_view::npos && function == std::string_view::npos)
    return kFallbackStart;
  if (procedure != std::string_view::npos && (function == std::string_view::npos || procedure < function))
    return procedure + kProcedure.size();
  return function + kFunction.size();
}

}  // namespace

std::string ProcedureName(std::string_view upper_line) {
  size_t at = std::min(NameSearchStart(upper_line), upper_line.size());
  while (at < upper_line.size() && static_cast<unsigned char>(upper_line[at]) <= 32) ++at;
  size_t end = at;
  while (end < upper_line.size() && IsIdentifierCharacter(upper_line[end])) ++end;
  return std::string(upper_line.substr(at, end - at));
}

}  // namespace merrow
