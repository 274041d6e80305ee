/*
 * Traces a tool's output line in two steps: FindGeneratedLine picks out the generated line it
 * names, then SourceLine looks that up in the line map and checks file times. If either step gives
 * nothing, so does the whole trace. The map is either borrowed from the caller or owned after
 * Rebuilt.
 */
#include "chain/SourceLocator.h"

#include "common/FileSystem.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "project/RunState.h"

namespace merrow {

SourceLocator::SourceLocator(const std::string& project, const LineMap& map, NoteSink notes)
    : files_(project), map_(&map), notes_(std::move(notes)) {}

SourceLocator SourceLocator::Rebuilt(const std::string& project, NoteSink notes) {
  RunState state;
  ScanRunState(project, state);
  ScanFinalSource(project, state);
  SourceLocator locator(project, state.Map, std::move(notes));
  // The constructor pointed map_ at the local state's map, which dies on return; the locator
  // therefore takes the map over and drops that pointer.
  locator.own_map_ = std::move(state.Map);
  locator.map_ = nullptr;
  return locator;
}

std::optional<std::uint32_t> SourceLocator::SourceLine(const GeneratedLine& line) {
  // The lookup comes before the time check, so a line that maps to nothing causes no note.
  std::optional<std::uint32_t> source_line = Map().SourceLine(line.extension, line.line);
  if (!source_line) return std::nullopt;
  auto source_time = ModificationTime(files_.ProjectPath());
  auto generated_time = ModificationTime(files_.Path(line.extension));
  // Equal times count as up to date; only a strictly newer source, or a missing file, stops the
  // trace.
  if (!source_time || !generated_time || *source_time > *generated_time) {
    // The insert succeeds once per extension, which keeps later lines of the same file silent.
    if (stale_said_.insert(line.extension).second && notes_) {
      // What is missing is named as such: a missing file did not change.
      if (!generated_time)
        notes_(files_.Path(line.extension) + " does not exist; its lines are not traced");
      else if (!source_time)
        notes_(files_.ProjectPath() + " does not exist; lines are not traced to it");
      else
        notes_(files_.ProjectPath() + " changed after " + files_.Path(line.extension) +
               " was written; its lines are not traced to it");
    }
    return std::nullopt;
  }
  return source_line;
}

std::optional<std::string> SourceLocator::MappedLine(std::string_view tool_line) {
  std::optional<TracedLine> traced = Trace(tool_line);
  if (!traced) return std::nullopt;
  return std::move(traced->text);
}

std::optional<SourceLocator::TracedLine> SourceLocator::Trace(std::string_view tool_line) {
  std::optional<GeneratedLine> named = FindGeneratedLine(tool_line, files_);
  if (!named) return std::nullopt;
  std::optional<std::uint32_t> source_line = SourceLine(*named);
  if (!source_line) return std::nullopt;
  return TracedLine{*source_line, files_.ProjectPath() + ":" + std::to_string(*source_line) + ": " +
                                      std::string(tool_line)};
}

}  // namespace merrow
