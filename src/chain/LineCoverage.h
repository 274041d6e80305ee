#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "debugger/LineTable.h"
#include "project/ProjectFiles.h"

namespace merrow {

/// The lines of one place file that have code, each with how often the
/// run passed it.
struct FileCoverage {
  /// Which of the place files it is, and its path, as the project's file
  /// set names it.
  PlaceFile place = PlaceFile::kSource;
  std::string path;
  /// Line (from 1) and passes, in the order of the lines.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> lines;

  /// The lines passed at least once.
  std::size_t LinesRun() const;
};

/// The addresses a run counts the passes of for line coverage: each line's
/// first instruction, in every place file.
std::vector<std::uint16_t> CoveredAddresses(const LineTable& table);

/// What the run passed, line by line, from the passes `counts` at the
/// CoveredAddresses: for each place file with code (the source, the
/// compiler's own code in its output, the final source's own lines), in
/// that order.
std::vector<FileCoverage> LineCoverage(const LineTable& table, const ProjectFiles& files,
                                       const std::map<std::uint16_t, std::uint64_t>& counts);

/// An lcov tracefile of `coverage`: per file "SF:" its absolute path, a
/// "DA:line,passes" for each line, "LF:"/"LH:" the lines with code and
/// those run, "end_of_record".
std::string LcovTracefile(const std::vector<FileCoverage>& coverage);

/// "coverage demo.p80: 41 of 57 lines run (72%)": the file's bare name.
/// The percentage is rounded, but says 100 only when every line ran and 0
/// only when none did.
std::string CoverageSummary(const FileCoverage& file);

}  // namespace merrow
