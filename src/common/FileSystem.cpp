#include "common/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace merrow {

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<std::chrono::nanoseconds> ModificationTime(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  return std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {  // no progress and no reason: do not spin
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::string WriteTarget(const std::string& path) {
  std::string target = path;
  for (int links = 0; links < 40; ++links) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    ssize_t got = ::readlink(target.c_str(), text.data(), text.size());
    if (got < 0 || static_cast<size_t>(got) >= text.size()) return target;
    text.resize(static_cast<size_t>(got));
    size_t slash = target.rfind('/');
    target = text.starts_with('/') || slash == std::string::npos
                 ? text
                 : target.substr(0, slash + 1) + text;
  }
  return target;
}

FileRead ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Not blocking, and regular files only: a FIFO would hold the open for
  // ever, a device such as /dev/zero the read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? FileRead::kMissing : FileRead::kUnreadable;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileRead::kUnreadable;
  }
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return FileRead::kUnreadable;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return FileRead::kRead;
}

bool MakeDirectories(const std::string& directory) {
  struct stat st;
  if (::stat(directory.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string parent = DirectoryOf(directory);
  if (parent != directory && !MakeDirectories(parent)) return false;
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string DirectoryOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

namespace {

/// The directory part of a path, "." for a bare name.
std::string DirectoryPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool ReplacesFile(const std::string& output, const std::string& path) {
  std::string replaced = WriteTarget(output);
  std::string file = WriteTarget(path);
  if (replaced == file) return true;
  struct stat sa;
  struct stat sb;
  if (NamePart(replaced) == NamePart(file) && ::stat(DirectoryPart(replaced).c_str(), &sa) == 0 &&
      ::stat(DirectoryPart(file).c_str(), &sb) == 0 && SameInode(sa, sb))
    return true;
  // One file under two spellings of its one name, as a file system that
  // ignores case gives ("X.P51" and "X.p51").
  return ::lstat(replaced.c_str(), &sa) == 0 && ::lstat(file.c_str(), &sb) == 0 &&
         SameInode(sa, sb) && sb.st_nlink == 1;
}

}  // namespace merrow
