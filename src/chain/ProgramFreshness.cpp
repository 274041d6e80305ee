/*
 * Compares modification times to tell whether the built program is current, and words the answer
 * for the user. ProgramFreshness makes the decision; NewerInput and StaleProgram work from its
 * result and do not compare times themselves.
 */
#include "chain/ProgramFreshness.h"

#include <chrono>

#include "common/FileSystem.h"
#include "project/ToolChain.h"

namespace merrow {

Freshness ProgramFreshness(const ProjectFiles& files) {
  std::optional<std::chrono::nanoseconds> made = ModificationTime(files.Path(ext::kProgram));
  if (!made) return Freshness::kMissing;
  auto newer = [&](const std::string& path) {
    std::optional<std::chrono::nanoseconds> changed = ModificationTime(path);
    return changed && *made < *changed;
  };
  // The final source is asked first, so it is the file named when both are newer than the program.
  if (newer(files.Path(ext::kFinalSource))) return Freshness::kOlderThanFinalSource;
  if (newer(files.ProjectPath())) return Freshness::kOlderThanSource;
  return Freshness::kCurrent;
}

std::optional<std::string> NewerInput(const ProjectFiles& files, Freshness freshness) {
  if (freshness == Freshness::kOlderThanFinalSource) return files.Path(ext::kFinalSource);
  if (freshness == Freshness::kOlderThanSource) return files.ProjectPath();
  return std::nullopt;
}

std::optional<std::string> StaleProgram(const ProjectFiles& files, const std::string& build_hint) {
  Freshness freshness = ProgramFreshness(files);
  if (freshness == Freshness::kCurrent) return std::nullopt;
  const std::string program = files.BareName(ext::kProgram);
  const std::string build_first = ": build first (" + build_hint + ")";
  if (freshness == Freshness::kMissing) return program + " not found" + build_first;
  // Missing and current have returned above, so NewerInput has a path to give here.
  std::string newer = NewerInput(files, freshness)->substr(files.ProjectDir().size());
  return program + " is older than " + newer + build_first;
}

}  // namespace merrow
