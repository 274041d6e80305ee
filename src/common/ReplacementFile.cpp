#include "common/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <string_view>

#include "common/Failure.h"
#include "common/FileSystem.h"

namespace merrow {
namespace {

/// The new files not yet renamed, for RemoveUnfinishedFiles; a handler may
/// read them at any moment, so each slot is read and written whole.
std::array<std::atomic<const char*>, 16> g_unfinished{};

void Register(const char* path) {
  for (auto& slot : g_unfinished) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, path)) return;
  }
  // More at once than any run makes: this one is only removed on failure.
}

void Unregister(const char* path) {
  for (auto& slot : g_unfinished) {
    const char* mine = path;
    if (slot.compare_exchange_strong(mine, nullptr)) return;
  }
}

constexpr std::string_view kInfix = ".merrow-";
constexpr std::string_view kSuffix = ".tmp";

/// True when `entry` is a new file's name for `name`: NAME.merrow-PID-N.tmp.
bool IsNewFileName(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name)) return false;
  entry.remove_prefix(name.size());
  if (!entry.starts_with(kInfix) || !entry.ends_with(kSuffix)) return false;
  std::string_view middle =
      entry.substr(kInfix.size(), entry.size() - kInfix.size() - kSuffix.size());
  return !middle.empty() && middle.find_first_not_of("0123456789-") == std::string_view::npos;
}

/// Removes the new files for `name` in `dir` that no process holds: what a
/// process that was killed while writing left behind.
void RemoveLeftovers(const std::string& dir, const std::string& name) {
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  const int dir_fd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsNewFileName(entry->d_name, name)) continue;
    int fd = ::openat(dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held;
    struct stat named;
    // Only the file we hold the lock of, still under that name, goes.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dir_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      ::unlinkat(dir_fd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(listing);
}

std::string NewFilePath(const std::string& target) {
  static unsigned made = 0;  // names are never used twice by one process
  std::string path = target;
  path.append(kInfix).append(std::to_string(::getpid())).append("-");
  path.append(std::to_string(made++)).append(kSuffix);
  return path;
}

/// What a file that is no regular file is, for a message.
const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

}  // namespace

std::optional<std::string> UnreplaceableOutput(const std::string& path) {
  struct stat st;
  if (::stat(WriteTarget(path).c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return "Output file " + path + " is " + KindOfFile(st.st_mode) +
         ", not a file - remove or rename it.";
}

ReplacementFile::ReplacementFile(const std::string& path) : target_(WriteTarget(path)) {
  struct stat old_file;
  const bool exists = ::lstat(target_.c_str(), &old_file) == 0;
  // A chain of links WriteTarget did not see to its end.
  if (exists && S_ISLNK(old_file.st_mode)) throw FileFailureFromErrno(ELOOP, target_);
  if (exists && !S_ISREG(old_file.st_mode))
    throw Failure(kFileAccessDenied, *UnreplaceableOutput(path));
  size_t slash = target_.rfind('/');
  std::string dir = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
  RemoveLeftovers(dir, target_.substr(slash == std::string::npos ? 0 : slash + 1));
  for (unsigned attempt = 0; fd_ < 0; ++attempt) {
    new_path_ = NewFilePath(target_);
    fd_ = ::open(new_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Another process of the same number (in another PID namespace) may
    // have taken the name: try the next.
    if (fd_ < 0 && (errno != EEXIST || attempt == 100)) throw FileFailureFromErrno(errno, target_);
  }
  Register(new_path_.c_str());
  lock_fd_ = ::dup(fd_);
  if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0 ||
      (exists && ::fchmod(fd_, old_file.st_mode & 07777) != 0)) {
    int error = errno;
    Discard();
    throw FileFailureFromErrno(error, target_);
  }
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (new_path_.empty()) return;
  ::unlink(new_path_.c_str());
  Unregister(new_path_.c_str());
  new_path_.clear();
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

void ReplacementFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw FileFailureFromErrno(errno, target_);
}

void ReplacementFile::Replace() {
  Close();
  if (new_path_.empty()) throw FileFailureFromErrno(ENOENT, target_);  // discarded
  if (::rename(new_path_.c_str(), target_.c_str()) != 0) throw FileFailureFromErrno(errno, target_);
  Unregister(new_path_.c_str());
  new_path_.clear();
  ::close(lock_fd_);
  lock_fd_ = -1;
}

void RemoveUnfinishedFiles() {
  for (auto& slot : g_unfinished)
    if (const char* path = slot.load()) ::unlink(path);
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  try {
    ReplacementFile file(path);
    // On disk before it takes the old one's place: a crash of the machine
    // must not leave the file empty.
    if (!WriteFully(file.Descriptor(), bytes) || ::fsync(file.Descriptor()) != 0) return false;
    file.Replace();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace merrow
