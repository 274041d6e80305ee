#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace merrow::test {

/// A directory of its own for one test, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  /// `name` inside the directory.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// The path of a file name that is UTF-8 bytes, on every system (a plain
/// std::string is read in the system's code page on Windows).
std::filesystem::path PathOf(const std::string& name);

/// Writes `bytes` to `path` exactly; aborts the test program on failure.
void WriteFile(const std::string& path, const std::string& bytes);
/// Writes `bytes` to `path` and makes the file executable; returns `path`.
std::string WriteExecutable(const std::string& path, const std::string& bytes);
/// Reads the whole file at `path`; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
/// Gives the file at `path` the modification time of the file at `like`
/// (both at its whole second), when both exist: a compiler output made
/// right after its source, as a compile between the runs would leave it.
void SameTimeAs(const std::string& path, const std::string& like);

/// Joins lines with CR LF after each, as written text files hold them.
std::string CrLfLines(std::initializer_list<std::string> lines);
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace merrow::test
