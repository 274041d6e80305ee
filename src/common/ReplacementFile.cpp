#include "common/ReplacementFile.h"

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
  for (const std::string& entry : DirectoryEntries(dir)) {
    if (!IsNewFileName(entry, name)) continue;
    std::string path = dir + entry;
    int fd = OpenForReading(path);
    if (fd < 0) continue;
    FileInfo held = InfoOfOpen(fd);
    FileInfo named;
    // Only the file we hold the lock of, still under that name (no link to
    // another), goes.
    if (held.kind == FileKind::kRegular && TryLockFile(fd) &&
        (named = LinkInfoOf(path)).kind == FileKind::kRegular && named.SameFile(held))
      RemoveFile(path.c_str());
    CloseFile(fd);
  }
}

std::string NewFilePath(const std::string& target) {
  static unsigned made = 0;  // names are never used twice by one process
  std::string path = target;
  path.append(kInfix).append(std::to_string(ProcessNumber())).append("-");
  path.append(std::to_string(made++)).append(kSuffix);
  return path;
}

/// What a file that is no regular file is, for a message.
const char* KindOfFile(FileKind kind) {
  switch (kind) {
    case FileKind::kDirectory:
      return "a directory";
    case FileKind::kFifo:
      return "a FIFO";
    case FileKind::kDevice:
      return "a device";
    case FileKind::kSocket:
      return "a socket";
    default:
      return "no regular file";
  }
}

}  // namespace

std::optional<std::string> UnreplaceableOutput(const std::string& path) {
  FileKind kind = InfoOf(WriteTarget(path)).kind;
  if (kind == FileKind::kMissing || kind == FileKind::kRegular) return std::nullopt;
  return "Output file " + path + " is " + KindOfFile(kind) +
         ", not a file - remove or rename it.";
}

ReplacementFile::ReplacementFile(const std::string& path) : target_(WriteTarget(path)) {
  const FileInfo old_file = LinkInfoOf(target_);
  const bool exists = old_file.kind != FileKind::kMissing;
  // A chain of links WriteTarget did not see to its end.
  if (old_file.kind == FileKind::kLink) throw FileFailureFromErrno(ELOOP, target_);
  if (exists && old_file.kind != FileKind::kRegular)
    throw Failure(kFileAccessDenied, *UnreplaceableOutput(path));
  std::string dir = DirectoryPart(target_);
  RemoveLeftovers(dir == "." ? "./" : dir, NamePart(target_));
  for (unsigned attempt = 0; fd_ < 0; ++attempt) {
    new_path_ = NewFilePath(target_);
    fd_ = CreateNewFile(new_path_, 0666);
    // Another process of the same number (in another PID namespace) may
    // have taken the name: try the next.
    if (fd_ < 0 && (errno != EEXIST || attempt == 100)) throw FileFailureFromErrno(errno, target_);
  }
  Register(new_path_.c_str());
  lock_fd_ = OpenForReading(new_path_);
  if (lock_fd_ < 0 || !TryLockFile(lock_fd_) ||
      (exists && !SetPermissions(fd_, old_file.permissions))) {
    int error = errno;
    Discard();
    throw FileFailureFromErrno(error, target_);
  }
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  if (fd_ >= 0) CloseFile(fd_);
  fd_ = -1;
  if (new_path_.empty()) return;
  RemoveFile(new_path_.c_str());
  Unregister(new_path_.c_str());
  new_path_.clear();
  if (lock_fd_ >= 0) CloseFile(lock_fd_);
  lock_fd_ = -1;
}

void ReplacementFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (!CloseFile(fd)) throw FileFailureFromErrno(errno, target_);
}

void ReplacementFile::Replace() {
  Close();
  if (new_path_.empty()) throw FileFailureFromErrno(ENOENT, target_);  // discarded
  if (!RenameOver(new_path_, target_)) throw FileFailureFromErrno(errno, target_);
  Unregister(new_path_.c_str());
  new_path_.clear();
  CloseFile(lock_fd_);
  lock_fd_ = -1;
}

void RemoveUnfinishedFiles() {
  for (auto& slot : g_unfinished)
    if (const char* path = slot.load()) RemoveFile(path);
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  try {
    ReplacementFile file(path);
    // On disk before it takes the old one's place: a crash of the machine
    // must not leave the file empty.
    if (!WriteFully(file.Descriptor(), bytes) || !SyncFile(file.Descriptor())) return false;
    file.Replace();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace merrow
