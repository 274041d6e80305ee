#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "project/LineMap.h"

namespace merrow {

/// What a pre-processing run leaves behind for the post-processing run. The
/// front end owns one for the life of the program; both runs use it.
struct RunState {
  /// Upper-case names of the directive procedures, in the order found,
  /// duplicates allowed. Absent before the first pre-processing run and after
  /// a completed post-processing run has discarded it.
  std::optional<std::vector<std::string>> ProcNames;
  /// Set when the run's string section began; only the first one counts.
  bool StringsDone = false;
  /// Set when the run created the inline assembler file.
  bool IlaMade = false;
  /// Where the lines the runs wrote came from: made anew by each
  /// pre-processing run, completed by the post-processing run.
  LineMap Map;
  /// Where the run's string section laid its strings down: from StringsStart
  /// up to, not including, StringsEnd (the "Last Address" of its log). Equal
  /// when the run laid no string down; the memory map takes the bytes in
  /// between for the string table.
  std::uint64_t StringsStart = 0;
  std::uint64_t StringsEnd = 0;
  /// The project whose source this state was read from, by a
  /// pre-processing run that went through to its end or by a scan; empty
  /// when there was none. Post-processing another project reads that one's
  /// source again first.
  std::string Project;
};

}  // namespace merrow
