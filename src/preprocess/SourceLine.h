#pragma once

#include <string_view>

namespace merrow {

/// What a line of the source is to the pre-processing run.
enum class SourceLine {
  /// Copied with its character literals converted.
  kOrdinary,
  /// Opens the string section: the first line holding "Strings".
  kStringsOpener,
  /// A header marked "{*EXTERNAL}" (in any case; it wins over the other mark).
  kExternalHeader,
  /// A header marked "{*ASSEMBLER}" (in any case); its body follows.
  kAssemblerHeader,
};

/// The one rule for which lines the run does not simply convert and copy.
/// `strings_done` is set once the run's string section has begun: later
/// lines holding "Strings" are ordinary.
SourceLine KindOfLine(std::string_view line, bool strings_done);

}  // namespace merrow
