/*
 * Splits the project path once into folder and name, then builds derived names by appending an
 * extension. The name keeps its dot, so extensions are passed without one.
 */
#include "project/ProjectFiles.h"

#include <utility>

#include "common/FileSystem.h"
#include "common/ReplacementFile.h"

namespace merrow {

ProjectFiles::ProjectFiles(std::string project_path) : path_(std::move(project_path)) {
  // What separates folders where the system runs: on Linux only "/", so
  // that "a:b.p80" is a name and not a folder "a:".
  size_t separator = path_.find_last_of(DirectorySeparators());
  size_t name_start = separator == std::string::npos ? 0 : separator + 1;
  dir_ = path_.substr(0, name_start);
  std::string bare = path_.substr(name_start);
  // Three characters go whatever they are, so the project's extension must be that long. A bare
  // name of three or fewer leaves nothing, and derived files are then named by extension alone.
  name_ = bare.size() > 3 ? bare.substr(0, bare.size() - 3) : std::string();
}

std::string ProjectFiles::Path(std::string_view extension) const {
  return ProjectStem().append(extension);
}

std::string ProjectFiles::BareName(std::string_view extension) const {
  return std::string(name_).append(extension);
}

std::string ProjectFiles::ArgumentName(std::string_view extension) const {
  std::string name = BareName(extension);
  return name.starts_with('-') ? "./" + name : name;
}

std::optional<std::string> ProjectFiles::OutputRefusal(
    std::initializer_list<std::string_view> extensions) const {
  for (std::string_view extension : extensions) {
    std::string output = Path(extension);
    // A project called demo.a80 would meet its own final source here. This comes before the
    // general check so that the message can advise renaming.
    if (ReplacesFile(output, path_))
      return "Project file " + path_ + " would be overwritten by its own output " + output +
             " - rename the project to a .p80 file.";
    if (auto refused = UnreplaceableOutput(output)) return refused;
  }
  return std::nullopt;
}

}  // namespace merrow
