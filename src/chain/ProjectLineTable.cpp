#include "chain/ProjectLineTable.h"

#include <set>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/TextReader.h"
#include "common/TextRules.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "preprocess/ProcedureName.h"
#include "project/RunState.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

/// True when the trimmed line begins with `word` (upper case) as a word of
/// its own.
bool BeginsWithWord(std::string_view line, std::string_view word) {
  std::string_view text = Trim(line);
  if (!StartsWithUpperCased(text, word)) return false;
  if (text.size() == word.size()) return true;
  char after = text[word.size()];
  return !(after == '_' || (after >= '0' && after <= '9') ||
           (UpperCased(after) >= 'A' && UpperCased(after) <= 'Z'));
}

/// Calls `take` with each line of the text file at `path` and its number;
/// nothing when the file does not exist.
template <typename Take>
void ForEachLine(const std::string& path, Take&& take) {
  if (!FileExists(path)) return;
  TextReader reader(path);
  std::string line;
  for (std::uint32_t number = 1; !reader.AtEnd(); ++number) {
    reader.ReadLine(line);
    take(number, line);
  }
  reader.Close();
}

/// The label of a final source's label line, as post-processing takes it:
/// a line that does not begin with a blank or ";" and holds ":".
std::optional<std::string> LabelOf(std::string_view line) {
  if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';') return std::nullopt;
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return UpperCase(Trim(line.substr(0, colon)));
}

}  // namespace

LineTable LoadLineTable(const ProjectFiles& files) {
  std::string listing;
  const std::string listing_path = files.Path(ext::kAssemblerListing);
  if (FileRead read = ReadWholeFile(listing_path, listing); read != FileRead::kRead) {
    int code = read == FileRead::kMissing ? 2 : 5;
    throw Failure(code, FileFailureText(code), listing_path);
  }

  ProcedureLines procedures;
  std::set<std::string> names = {std::string(kMainProgramLabel)};
  ForEachLine(files.ProjectPath(), [&](std::uint32_t number, const std::string& line) {
    if (!BeginsWithWord(line, "PROCEDURE") && !BeginsWithWord(line, "FUNCTION")) return;
    std::string name = ProcedureName(line);
    if (name.empty()) return;
    names.insert(name);
    procedures.source.push_back(number);
  });
  ForEachLine(files.Path(ext::kFinalSource), [&](std::uint32_t number, const std::string& line) {
    if (std::optional<std::string> label = LabelOf(line); label && names.contains(*label))
      procedures.final_source.emplace_back(number, *label);
  });

  RunState state;
  ScanRunState(files.ProjectPath(), state);
  ScanFinalSource(files.ProjectPath(), state);
  return LineTable(ReadAssemblerListing(listing), state.Map, procedures);
}

std::optional<std::string> StaleListing(const ProjectFiles& files, const std::string& build_hint) {
  const std::string listing = files.BareName(ext::kAssemblerListing);
  const std::string build_first = ": build first (" + build_hint + ")";
  auto listed = ModificationTime(files.Path(ext::kAssemblerListing));
  if (!listed) return listing + " not found" + build_first;
  auto final_source = ModificationTime(files.Path(ext::kFinalSource));
  if (final_source && *final_source > *listed)
    return listing + " is older than " + files.BareName(ext::kFinalSource) + build_first;
  return std::nullopt;
}

}  // namespace merrow
