#include "preprocess/SourceLine.h"

#include "common/ByteSet.h"
#include "common/TextRules.h"

namespace merrow {
namespace {

constexpr std::string_view kStringsOpener = "Strings";
constexpr std::string_view kExternalMark = "{*EXTERNAL}";
constexpr std::string_view kAssemblerMark = "{*ASSEMBLER}";

/// Where the opener or a mark may begin: the opener's "S" (only while it is
/// looked for) and the "{" of both marks, which no letter case changes.
constexpr ByteSet kMarkStarts("{");
constexpr ByteSet kOpenerAndMarkStarts("S{");

}  // namespace

SourceLine KindOfLine(std::string_view line, bool strings_done) {
  // One pass over the line; the opener wins wherever it stands, and the
  // external mark wins over the assembler mark.
  const ByteSet& starts = strings_done ? kMarkStarts : kOpenerAndMarkStarts;
  SourceLine kind = SourceLine::kOrdinary;
  for (size_t at = starts.FindIn(line, 0); at < line.size(); at = starts.FindIn(line, at + 1)) {
    std::string_view rest = line.substr(at);
    if (rest[0] == 'S') {
      if (rest.starts_with(kStringsOpener)) return SourceLine::kStringsOpener;
    } else if (StartsWithUpperCased(rest, kExternalMark)) {
      kind = SourceLine::kExternalHeader;
    } else if (kind == SourceLine::kOrdinary && StartsWithUpperCased(rest, kAssemblerMark)) {
      kind = SourceLine::kAssemblerHeader;
    }
  }
  return kind;
}

}  // namespace merrow
