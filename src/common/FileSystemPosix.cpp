// The file system on POSIX systems.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "common/FileSystem.h"

namespace merrow {
namespace {

// 2 seconds and 5 nanoseconds give 2000000005; the cast comes first so that the product is
// computed in 64 bits.
std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISLNK(mode)) return FileKind::kLink;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

// `st` is filled only when the call succeeded, so a nonzero `result` returns the default kMissing
// without reading it, and errno stays as the call left it.
FileInfo InfoFrom(int result, const struct stat& st) {
  if (result != 0) return {};
  // The values are matched to FileInfo's fields by position: a field added or moved there must be
  // added or moved here too.
  return {KindOf(st.st_mode),
          static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_nlink),
          static_cast<std::uint64_t>(st.st_size),
          Nanoseconds(st.st_mtim),
          Nanoseconds(st.st_ctim),
          static_cast<unsigned>(st.st_mode & 07777)};
}

}  // namespace

FileInfo InfoOf(const std::string& path) {
  struct stat st;
  return InfoFrom(::stat(path.c_str(), &st), st);
}

FileInfo LinkInfoOf(const std::string& path) {
  struct stat st;
  return InfoFrom(::lstat(path.c_str(), &st), st);
}

FileInfo InfoOfOpen(int fd) {
  struct stat st;
  return InfoFrom(::fstat(fd, &st), st);
}

std::optional<std::string> LinkText(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  // One byte more than lstat reported, so that a full buffer shows a link that grew in between. A
  // 5-byte text gets 6 bytes: reading 5 is complete, reading 6 may be cut short and yields
  // nothing.
  std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
  ssize_t got = ::readlink(path.c_str(), text.data(), text.size());
  if (got < 0 || static_cast<size_t>(got) >= text.size()) return std::nullopt;
  text.resize(static_cast<size_t>(got));
  return text;
}

std::int64_t FileClockNow() {
  // Change times come from the coarse clock.
  timespec now;
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return Nanoseconds(now);
}

int OpenForReading(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO that no one writes to waits forever;
  // on regular files the flag changes nothing.
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// O_EXCL makes the check and the creation one step, and refuses a symbolic link at `path` even if
// it leads nowhere. The process's umask still takes bits away from `permissions`.
int CreateNewFile(const std::string& path, unsigned permissions) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                static_cast<mode_t>(permissions));
}

int OpenOrCreate(const std::string& path) {
  // Without O_TRUNC an existing file keeps its contents, and 0600 applies only to a file created
  // here.
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
}

long ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, size);
    // Only an interrupted read goes round again; other errors return -1 with errno intact, and 0
    // is the end of the file.
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // An interruption reported as -1 means nothing was written, so the same bytes are offered
    // again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {  // no progress and no reason: do not spin
      errno = EIO;
      return false;
    }
    // After a short write of 4 bytes out of 10, the next round starts at the fifth byte.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool SyncFile(int fd) { return ::fsync(fd) == 0; }

// EINTR counts as closed: on Linux the descriptor is already released then, and closing it again
// could hit a file that another thread has just opened under the same number.
bool CloseFile(int fd) { return ::close(fd) == 0 || errno == EINTR; }

// flock ties the lock to this opening of the file, so a second open of the same file conflicts
// even within one process. On failure errno is left for the caller, who tells EWOULDBLOCK from
// real errors by it.
bool TryLockFile(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool SetPermissions(int fd, unsigned permissions) {
  // Unlike the mode given at creation, these bits are not reduced by the umask.
  return ::fchmod(fd, static_cast<mode_t>(permissions)) == 0;
}

bool RenameOver(const std::string& from, const std::string& to) {
  // Both paths must be on one file system; across two, rename fails with EXDEV and nothing is
  // copied instead.
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const char* path) { return ::unlink(path) == 0; }

bool MakeDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }

std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view name = entry->d_name;
    // The name is copied, since the entry's storage may be overwritten by the next readdir.
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(::getpid()); }

std::string_view DirectorySeparators() { return "/"; }

bool IsAbsolutePath(std::string_view path) { return path.starts_with('/'); }

}  // namespace merrow
