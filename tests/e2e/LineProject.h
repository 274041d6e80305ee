#pragma once

// A project written from lines in a folder of its own and built through
// the whole chain (the stand-in compiler, the real assembler), for the
// tests that run it in the real simulator.

#include <initializer_list>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow::test {

struct LineProject {
  TempDir dir;
  std::string folder;
  /// Writes `lines` (each ended by CR LF) to NAME.p80 and builds it.
  LineProject(const std::string& name, const std::vector<std::string>& lines);
  /// merrow-cli with `words`, in the project's folder, with settings and
  /// temporary files of its own.
  ProgramResult Cli(const std::vector<std::string>& words) const;
};

}  // namespace merrow::test
