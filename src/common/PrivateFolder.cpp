#include "common/PrivateFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "common/FileSystem.h"

namespace merrow {
namespace {

/// The system's temporary folder as UTF-8 bytes, without a separator at
/// its end.
std::string TemporaryFolder() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::u8string bytes = base.u8string();
  std::string text(bytes.begin(), bytes.end());
  while (text.size() > 1 && DirectorySeparators().find(text.back()) != std::string_view::npos)
    text.pop_back();
  return text;
}

std::string RandomName(std::mt19937& random) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name(6, ' ');
  for (char& letter : name) letter = kLetters[pick(random)];
  return name;
}

std::filesystem::path PathOfBytes(const std::string& bytes) {
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

/// Removes what `folder` holds, with what that holds, but for `kept`;
/// false when something is left.
bool RemoveAllBut(const std::string& folder, const std::string& kept) {
  for (const std::string& name : DirectoryEntries(folder)) {
    if (name == kept) continue;
    std::error_code error;
    std::filesystem::remove_all(PathOfBytes(folder + "/" + name), error);
  }
  // Looked at again: a file that another process holds open may not say
  // so as it fails to go (Windows, with MinGW's library).
  std::vector<std::string> left = DirectoryEntries(folder);
  return std::all_of(left.begin(), left.end(),
                     [&](const std::string& name) { return name == kept; });
}

}  // namespace

void PrivateFolder::SweepAbandoned(const std::string& prefix) {
  const std::string folder = TemporaryFolder();
  for (const std::string& name : DirectoryEntries(folder)) {
    if (!name.starts_with(prefix + "-") || name.size() != prefix.size() + 7) continue;
    const std::string path = folder + "/" + name;
    std::error_code error;
    if (std::filesystem::symlink_status(PathOfBytes(path), error).type() !=
        std::filesystem::file_type::directory)
      continue;
    const std::string lock_path = path + "/" + kLockName;
    if (!FileExists(lock_path)) continue;
    bool emptied = false;
    {
      FileLock lock(lock_path, std::chrono::milliseconds(0));
      if (!lock.Held()) continue;  // a live run's
      emptied = RemoveAllBut(path, kLockName);
    }  // the lock file goes with the lock
    if (emptied) {
      std::filesystem::remove(PathOfBytes(path), error);
    } else {
      // A file is left (one that the dead run's simulator, still ending,
      // holds open): a lock file again, so that a later run tries again.
      int fd = CreateNewFile(lock_path, 0600);
      if (fd >= 0) CloseFile(fd);
    }
  }
}

PrivateFolder::PrivateFolder(const std::string& prefix) {
  SweepAbandoned(prefix);
  const std::string pattern = TemporaryFolder() + "/" + prefix + "-";
  std::mt19937 random(std::random_device{}());
  // As mkdtemp: a name nobody has taken, made by this process alone.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = pattern + RandomName(random);
    if (MakeDirectory(path)) {
      path_ = path;
      lock_.emplace(File(kLockName), std::chrono::milliseconds(0));
      return;
    }
    if (errno != EEXIST) {
      problem_ = path + ": " + std::strerror(errno);
      return;
    }
  }
  problem_ = pattern + "XXXXXX: " + std::strerror(EEXIST);
}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  lock_.reset();  // removes the lock file
  for (const std::string& name : names_) RemoveFile(File(name).c_str());
  std::error_code ignored;
  std::filesystem::remove(PathOfBytes(path_), ignored);
}

bool PrivateFolder::Write(const std::string& name, std::string_view bytes) {
  names_.push_back(name);
  int fd = CreateNewFile(File(name), 0600);
  bool written = fd >= 0 && WriteFully(fd, bytes);
  if (fd >= 0 && !CloseFile(fd)) written = false;
  if (!written) problem_ = File(name) + ": " + std::strerror(errno);
  return written;
}

}  // namespace merrow
