#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// The file names of a project, all derived from the project path by one
/// rule. Made afresh from the path for each operation; nothing is cached.
class ProjectFiles {
 public:
  /// `project_path` is taken exactly as given, without normalisation.
  explicit ProjectFiles(std::string project_path);

  const std::string& ProjectPath() const { return path_; }
  /// Everything up to and including the last folder separator (on Linux
  /// "/" only; on Windows also "\" and a drive's ":"); may be empty.
  const std::string& ProjectDir() const { return dir_; }
  /// The bare file name less its last three characters ("demo." for "demo.p80").
  const std::string& ProjectName() const { return name_; }
  /// ProjectDir followed by ProjectName.
  std::string ProjectStem() const { return dir_ + name_; }

  /// The path of the derived file with `extension` ("p51", "asi", ...).
  std::string Path(std::string_view extension) const;
  /// The bare name of the derived file, as tool command lines use it.
  std::string BareName(std::string_view extension) const;
  /// The bare name as an argument to a tool: with "./" before a name that
  /// begins with "-", which the tool would take for an option.
  std::string ArgumentName(std::string_view extension) const;

  /// When one of the derived files named by `extensions` cannot be written
  /// as an output, the message that refuses the operation before anything
  /// is opened: it would replace the project source itself, or it is no
  /// regular file (UnreplaceableOutput). Else nothing.
  std::optional<std::string> OutputRefusal(
      std::initializer_list<std::string_view> extensions) const;

 private:
  std::string path_;
  std::string dir_;
  std::string name_;
};

}  // namespace merrow
