#include "settings/FileUpdate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/ReplacementFile.h"

namespace merrow {
namespace {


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
  try {
    ReplacementFile file(path);
    // On disk before it takes the old one's place: a crash of the machine
    // must not leave the settings empty.
    if (!WriteFully(file.Descriptor(), bytes) || ::fsync(file.Descriptor()) != 0) return false;
    file.Replace();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace merrow
