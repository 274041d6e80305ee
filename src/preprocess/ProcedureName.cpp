#include "preprocess/ProcedureName.h"

#include <algorithm>

#include "common/TextRules.h"

namespace merrow {
namespace {

/// Where the name is looked for when the header has neither keyword.
constexpr size_t kFallbackStart = 9;

/// The index just after the first "PROCEDURE" or "FUNCTION", in any case,
/// whichever comes first; the fallback position when the line holds neither.
size_t NameSearchStart(std::string_view line) {
  constexpr std::string_view kProcedure = "PROCEDURE";
  constexpr std::string_view kFunction = "FUNCTION";
  size_t procedure = FindUpperCased(line, kProcedure);
  size_t function = FindUpperCased(line, kFunction);
  if (procedure == std::string_view::npos && function == std::string_view::npos)
    return kFallbackStart;
  if (procedure != std::string_view::npos &&
      (function == std::string_view::npos || procedure < function))
    return procedure + kProcedure.size();
  return function + kFunction.size();
}

}  // namespace

std::string ProcedureName(std::string_view header) {
  std::string_view name =
      TrimStart(header.substr(std::min(NameSearchStart(header), header.size())));
  size_t end = 0;
  while (end < name.size() && IsIdentifierCharacter(name[end])) ++end;
  return UpperCase(name.substr(0, end));
}

}  // namespace merrow
