#pragma once

#include <optional>
#include <string>

#include "project/ProjectFiles.h"

namespace merrow {

/// How the project's built program (NAME.hex) stands against the files it
/// is made from.
enum class Freshness {
  kMissing,
  /// Older than NAME.a80: the final assembler source changed since.
  kOlderThanFinalSource,
  /// Older than NAME.p80: the user's source changed since.
  kOlderThanSource,
  kCurrent,
};

/// The one answer to "is NAME.hex current?" for every front end and
/// command. A program as new as a file counts as current: a fast assembler
/// writes within the clock tick of its input. A source file that does not
/// exist makes nothing stale.
Freshness ProgramFreshness(const ProjectFiles& files);

/// What stands in the way of running or programming the built program:
/// "demo.hex not found: build first (HINT)", "demo.hex is older than
/// demo.a80: build first (HINT)" (or "than demo.p80"), with `build_hint`
/// saying how to build. Nothing when it is current.
std::optional<std::string> StaleProgram(const ProjectFiles& files, const std::string& build_hint);

/// The path of the file `freshness` says the program is older than, or
/// nothing when it is missing or current.
std::optional<std::string> NewerInput(const ProjectFiles& files, Freshness freshness);

}  // namespace merrow
