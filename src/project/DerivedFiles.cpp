/*
 * Lists the paths of a project's derived files and backups, then deletes those that exist and
 * returns what was deleted.
 */
#include "project/DerivedFiles.h"

#include <cerrno>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "project/ProjectFiles.h"

namespace merrow {

std::vector<std::string> RemoveDerivedFiles(const std::string& project_path) {
  ProjectFiles files(project_path);
  std::vector<std::string> paths;
  for (std::string_view extension : kDerivedExtensions) paths.push_back(files.Path(extension));
  for (std::string_view extension : kBackedUpExtensions)
    paths.push_back(files.Path(extension) + "~");
  std::vector<std::string> removed;
  for (const std::string& path : paths) {
    // Keeps the project source when a derived path leads to the same file.
    if (!FileExists(path) || ReplacesFile(path, project_path)) continue;
    // A failure ends the loop, so later paths stay untouched.
    if (!RemoveFile(path.c_str())) throw FileFailureFromErrno(errno, path);
    removed.push_back(path);
  }
  return removed;
}

}  // namespace merrow
