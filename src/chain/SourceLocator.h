#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "project/GeneratedLineReference.h"
#include "project/LineMap.h"
#include "project/ProjectFiles.h"

namespace merrow {

/// Traces the lines that tools name in the project's generated files back
/// to the lines of its source, through a line map.
class SourceLocator {
 public:
  /// Takes a note for the user, said once: that a file's lines are not traced.
  using NoteSink = std::function<void(const std::string& note)>;

  /// With the line map of runs made in this process; `map` must outlive it.
  SourceLocator(const std::string& project, const LineMap& map, NoteSink notes);
  /// With a line map rebuilt from the source and the compiler output, for a
  /// process that did not write the generated files itself.
  static SourceLocator Rebuilt(const std::string& project, NoteSink notes);

  /// The source line the generated line traces to. Nothing when it traces
  /// to none, or when the source changed after the generated file was
  /// written: the map would not be true to it. That is noted once for each
  /// such file.
  std::optional<std::uint32_t> SourceLine(const GeneratedLine& line);

  /// A tool's line traced to the source: the source line, and the line as
  /// it is shown.
  struct TracedLine {
    std::uint32_t source_line;
    std::string text;
  };

  /// For a tool's output line that names a generated line tracing to the
  /// source: "PROJECT:LINE: " + the tool's line, the form editors follow.
  std::optional<std::string> MappedLine(std::string_view tool_line);
  /// The same with the source line it traces to.
  std::optional<TracedLine> Trace(std::string_view tool_line);

  const ProjectFiles& Files() const { return files_; }

 private:
  const LineMap& Map() const { return own_map_ ? *own_map_ : *map_; }

  ProjectFiles files_;
  std::optional<LineMap> own_map_;    // when rebuilt
  const LineMap* map_ = nullptr;      // else
  std::set<std::string> stale_said_;  // extensions already said to be stale
  NoteSink notes_;
};

}  // namespace merrow
