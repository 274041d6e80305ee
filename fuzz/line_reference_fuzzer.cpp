// The reading of a tool's line for a line of a generated file, on arbitrary
// project names and lines: what it finds is there to be found. The file
// name it reports is one the line holds (in any case), where a name may
// begin, and the line number is the value of a whole run of digits in the
// line, not a part of a longer one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/TextRules.h"
#include "project/GeneratedLineReference.h"
#include "project/ProjectFiles.h"

namespace {

using merrow::fuzz::Check;

/// True when a whole run of digits in `text` has the value `line`.
bool HoldsNumber(std::string_view text, std::uint32_t line) {
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] < '0' || text[at] > '9') {
      ++at;
      continue;
    }
    std::uint64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
      if (value <= UINT32_MAX) value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
    if (value == line) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The project's path, then the tool's line.
  std::vector<std::string_view> parts =
      merrow::fuzz::SplitParts(merrow::fuzz::AsText(data, size), 2);
  const merrow::ProjectFiles files{std::string(parts[0])};
  const std::string_view tool_line = parts[1];
  std::optional<merrow::GeneratedLine> found = merrow::FindGeneratedLine(tool_line, files);
  if (!found) return 0;
  Check(found->line > 0, "line 0 found");
  Check(HoldsNumber(tool_line, found->line), "the line number is no whole run of digits there");
  const std::string name = merrow::UpperCase(files.BareName(found->extension));
  Check(name.size() > found->extension.size(), "a name found for a project without one");
  Check(merrow::ContainsUpperCased(tool_line, name), "the file name found is not in the line");
  return 0;
}
