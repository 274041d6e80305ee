#include "preprocess/AssemblerBody.h"

#include "common/TextRules.h"

namespace merrow {
namespace {

constexpr std::string_view kEnd = "END;";
constexpr std::string_view kBegin = "BEGIN";

bool ClosesBody(std::string_view line) {
  for (size_t at = FindUpperCased(line, kEnd); at != std::string_view::npos;
       at = FindUpperCased(line, kEnd, at + 1)) {
    if (at == 0 || !IsIdentifierCharacter(line[at - 1])) return true;
  }
  return false;
}

bool BeginsWithBegin(std::string_view line) {
  std::string_view rest = TrimStart(line);
  return StartsWithUpperCased(rest, kBegin) &&
         (rest.size() == kBegin.size() || !IsIdentifierCharacter(rest[kBegin.size()]));
}

}  // namespace

BodyLine KindOfBodyLine(std::string_view line) {
  if (ClosesBody(line)) return BodyLine::kEnd;
  if (BeginsWithBegin(line)) return BodyLine::kBegin;
  return BodyLine::kAssembler;
}

}  // namespace merrow
