/*
 * Turns pass counts by address into line coverage, and that into text. CoveredAddresses names the
 * addresses to count before a run, and LineCoverage looks the same ones up in the counts
 * afterwards. Both go through kPlaceFiles and FirstAddress, which keeps the two in step.
 * LcovTracefile and CoverageSummary format the result.
 */
#include "chain/LineCoverage.h"

#include <algorithm>
#include <filesystem>

#include "common/TextRules.h"

namespace merrow {
namespace {

// The order here is also the order of the files in the report.
constexpr PlaceFile kPlaceFiles[] = {PlaceFile::kSource, PlaceFile::kCompilerOutput,
                                     PlaceFile::kFinalSource};

/// The line's first instruction, where its passes are counted.
std::optional<std::uint16_t> FirstAddress(const LineTable& table, PlaceFile file,
                                          std::uint32_t line) {
  std::span<const std::uint16_t> addresses = table.AddressesOf({file, line});
  if (addresses.empty()) return std::nullopt;
  return addresses.front();
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  // The error code keeps a failure from throwing; the path is then written as given.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

std::string BareName(const std::string& path) {
  // The colon covers a drive without a slash: "C:demo.p80" gives "demo.p80".
  size_t slash = path.find_last_of("/\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::size_t FileCoverage::LinesRun() const {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.second > 0; }));
}

std::vector<std::uint16_t> CoveredAddresses(const LineTable& table) {
  std::vector<std::uint16_t> addresses;
  for (PlaceFile file : kPlaceFiles)
    for (std::uint32_t line : table.LinesWithCode(file))
      if (std::optional<std::uint16_t> first = FirstAddress(table, file, line))
        addresses.push_back(*first);
  return addresses;
}

std::vector<FileCoverage> LineCoverage(const LineTable& table, const ProjectFiles& files,
                                       const std::map<std::uint16_t, std::uint64_t>& counts) {
  std::vector<FileCoverage> coverage;
  for (PlaceFile file : kPlaceFiles) {
    FileCoverage covered;
    covered.place = file;
    covered.path =
        file == PlaceFile::kSource ? files.ProjectPath() : files.Path(PlaceExtension(file));
    for (std::uint32_t line : table.LinesWithCode(file)) {
      std::optional<std::uint16_t> first = FirstAddress(table, file, line);
      // An address without a count makes the line one with 0 passes, so it still shows as not run.
      auto count = first ? counts.find(*first) : counts.end();
      covered.lines.emplace_back(line, count == counts.end() ? 0 : count->second);
    }
    // A place file without code gets no entry, not an empty one.
    if (!covered.lines.empty()) coverage.push_back(std::move(covered));
  }
  return coverage;
}

std::string LcovTracefile(const std::vector<FileCoverage>& coverage) {
  std::string trace;
  for (const FileCoverage& file : coverage) {
    trace += "TN:\nSF:" + AbsolutePath(file.path) + "\n";
    for (const auto& [line, passes] : file.lines)
      trace += "DA:" + Decimal(line) + "," + Decimal(passes) + "\n";
    trace += "LF:" + Decimal(file.lines.size()) + "\nLH:" + Decimal(file.LinesRun()) +
             "\nend_of_record\n";
  }
  return trace;
}

std::string CoverageSummary(const FileCoverage& file) {
  std::size_t run = file.LinesRun();
  std::size_t all = file.lines.size();
  // Adding half of `all` rounds to nearest: 41 of 57 gives (4100 + 28) / 57 = 72.
  std::size_t percent = all == 0 ? 0 : (run * 100 + all / 2) / all;
  // 199 of 200 rounds to 100 and is held at 99; 1 of 300 rounds to 0 and is raised to 1.
  if (run < all) percent = std::min<std::size_t>(percent, 99);
  if (run > 0) percent = std::max<std::size_t>(percent, 1);
  return "coverage " + BareName(file.path) + ": " + Decimal(run) + " of " + Decimal(all) +
         " lines run (" + Decimal(percent) + "%)";
}

}  // namespace merrow
