#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "common/LineStreams.h"
#include "common/ProcessingLog.h"
#include "project/RunState.h"

namespace merrow {

/// The streams of a post-processing run, opened by the caller. The inline
/// assembler is absent when the pre-processing run made none.
struct PostProcessStreams {
  LineSource& compiler_output;
  LineSource& string_data;
  LineSource* inline_assembler;
  LineSink& final_source;
};

/// The body of a post-processing run over opened streams: copies the
/// compiler output to the final source, cutting out the stubs of the
/// directive procedures, putting the inline assembler at the relocate-segment
/// marker and the string data before the END line. Where each line of the
/// final source came from goes into the state's line map.
class PostProcessRun {
 public:
  PostProcessRun(PostProcessStreams streams, RunState& state, ProcessingLog& log);

  /// Reads the compiler output to its end, then logs that it is done.
  void Run();

  /// True once a line of the compiler output was taken as the END line.
  bool SawEndLine() const { return saw_end_line_; }

 private:
  /// A label line: drops the stub when the label names a directive procedure,
  /// else copies the line.
  void ProcessLabel(const std::string& line);
  /// The relocate-segment marker: the inline assembler goes in its place.
  void ProcessIla();
  /// The END line: the string data, then the END line itself.
  void ProcessInclude();

  /// Copies the rest of `from` to the final source.
  void CopyRest(CountedLineSource& from, LineOrigin::File file);
  /// Writes a line of the final source that came from line `line` of `file`.
  void Write(std::string_view text, LineOrigin::File file, std::uint32_t line);

  CountedLineSource compiler_output_;
  CountedLineSource string_data_;
  std::optional<CountedLineSource> inline_assembler_;
  LineSink& final_source_;
  LineOrigins& origins_;
  ProcessingLog& log_;
  /// The directive procedure names, upper-cased, for a lookup per label.
  std::unordered_set<std::string> proc_names_;
  bool saw_end_line_ = false;
};

}  // namespace merrow
