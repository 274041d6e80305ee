/*
 * Makes and removes a test's own directory, and writes, reads and dates the files in it. Names
 * travel as std::string holding UTF-8 bytes: NameOf turns a path into one, and PathOf turns it
 * back right before a standard library call. The two writers throw on failure, while the readers
 * answer with an empty string or false and SameTimeAs leaves quietly.
 */
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace merrow::test {
namespace {

namespace fs = std::filesystem;

std::string NameOf(const fs::path& path) {
  std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

fs::path PathOf(const std::string& name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

TempDir::TempDir() {
  fs::path base = fs::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(random()));
    fs::path candidate = base / (std::string("merrow-test-") + tag);
    std::error_code error;
    // False both for a name already taken and for an error, so either costs one of the 100
    // attempts. Only a directory made by this very call is used, so two tests never share one.
    if (!fs::create_directory(candidate, error)) continue;
    fs::permissions(candidate, fs::perms::owner_all, error);
    path_ = NameOf(candidate);
    return;
  }
  throw std::runtime_error("no temporary directory could be made in " + NameOf(base));
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Restore write access first so that tests of read-only folders clean up.
  for (auto& entry : fs::recursive_directory_iterator(PathOf(path_), ignored))
    if (entry.is_directory(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, ignored);
  // The loop above visits what is inside, not the top directory itself.
  fs::permissions(PathOf(path_), fs::perms::owner_all, ignored);
  fs::remove_all(PathOf(path_), ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string WriteExecutable(const std::string& path, const std::string& bytes) {
  WriteFile(path, bytes);
  std::error_code error;
  fs::permissions(PathOf(path),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  error);
  if (error) throw std::runtime_error("cannot chmod " + path);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still exists here.
  return fs::exists(fs::symlink_status(PathOf(path), error));
}

void SameTimeAs(const std::string& path, const std::string& like) {
  std::error_code error;
  // Both to the whole second: MinGW's C++ library sets file times no finer.
  auto time =
      std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(like, error));
  if (error) return;
  // `like` is set back too. Were it left at 10.7 s with `path` at 10 s, `path` would look older
  // than its source.
  std::filesystem::last_write_time(like, time, error);
  std::filesystem::last_write_time(path, time, error);
}

std::string CrLfLines(std::initializer_list<std::string> lines) {
  // The explicit vector picks the other overload; passing `lines` itself would call this one again
  // without end.
  return CrLfLines(std::vector<std::string>(lines));
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace merrow::test
