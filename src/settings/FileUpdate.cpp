#include "settings/FileUpdate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "common/FileSystem.h"

namespace merrow {
namespace {

/// Opens a new temporary file beside `path`; its name goes to `temp_path`.
int CreateTempBeside(const std::string& path, mode_t mode, std::string& temp_path) {
  temp_path = path + "." + std::to_string(::getpid()) + ".tmp";
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
    ::unlink(temp_path.c_str());  // left behind by an earlier process of this id
  }
  return -1;
}

}  // namespace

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

FileLock::FileLock(const std::string& lock_path, std::chrono::milliseconds longest_wait) {
  fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + longest_wait;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EINTR && (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline))
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::close(fd_);
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  struct stat old_file;
  bool keep_mode = ::stat(path.c_str(), &old_file) == 0;
  std::string temp_path;
  int fd = CreateTempBeside(path, 0666, temp_path);
  if (fd < 0) return false;
  bool written = WriteFully(fd, bytes) &&
                 (!keep_mode || ::fchmod(fd, old_file.st_mode & 07777) == 0) && ::fsync(fd) == 0;
  // A failure that shows only when the file is closed is still a failure.
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temp_path.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp_path.c_str());
  return false;
}

}  // namespace merrow
