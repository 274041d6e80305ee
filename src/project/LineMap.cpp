/*
 * Records, for each generated file, where its lines came from, and follows a line back to the
 * project's source. Add compresses the origins into runs, At expands them again, and SourceLine
 * chains the maps, since a final source line may lead through another generated file first.
 */
#include "project/LineMap.h"

#include <algorithm>

#include "project/ToolChain.h"

namespace merrow {
namespace {

/// The origin `steps` lines after `origin`, in the same file.
LineOrigin After(LineOrigin origin, std::size_t steps) {
  if (origin.file != LineOrigin::kNone) origin.line += static_cast<std::uint32_t>(steps);
  return origin;
}

}  // namespace

void LineOrigins::Add(LineOrigin origin) {
  ++lines_;
  if (!runs_.empty() && After(runs_.back().origin, lines_ - runs_.back().first) == origin) return;
  runs_.push_back({lines_, origin});
}

LineOrigin LineOrigins::At(std::size_t line) const {
  if (line == 0 || line > lines_) return {};
  // The last run that starts at or before the line.
  auto run = std::upper_bound(runs_.begin(), runs_.end(), line,
                              [](std::size_t at, const Run& r) { return at < r.first; });
  --run;
  return After(run->origin, line - run->first);
}

std::optional<std::uint32_t> LineMap::SourceLine(std::string_view extension,
                                                 std::size_t line) const {
  LineOrigin origin;
  if (extension == ext::kCompilerSource) origin = compiler_source.At(line);
  if (extension == ext::kStringData) origin = string_data.At(line);
  if (extension == ext::kInlineAsm) origin = inline_assembler.At(line);
  if (extension == ext::kFinalSource) {
    origin = final_source.At(line);
    if (origin.file == LineOrigin::kInlineAssembler) origin = inline_assembler.At(origin.line);
    if (origin.file == LineOrigin::kStringData) origin = string_data.At(origin.line);
  }
  if (origin.file != LineOrigin::kSource) return std::nullopt;
  return origin.line;
}

}  // namespace merrow
