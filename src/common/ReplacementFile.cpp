#include "common/ReplacementFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <tuple>
#include <utility>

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

// A new file is made under a creating name, locked, and only then renamed
// to its new-file name: a new-file name that no process holds is certainly
// a leftover, while a file under a creating name may be one that another
// run has just made and not locked yet. Both are hidden names beside the
// target, ".NAME~PID-N" and an ending, with NAME cut where the whole would
// be longer than a file name may be.
constexpr std::string_view kNewEnding = ".tmp";
constexpr std::string_view kCreatingEnding = ".new";
/// The longest file name the file systems of Linux take.
constexpr size_t kLongestName = 255;
/// How old an unheld file under a creating name must be to be removed:
/// older than any run takes between creating and locking a file.
constexpr std::chrono::minutes kCreatingLeftoverAge{1};

/// The hidden name for the file `name` replaces, with `tag` ("~PID-N") and
/// `ending`.
std::string HiddenName(std::string_view name, std::string_view tag, std::string_view ending) {
  size_t room = kLongestName - 1 - tag.size() - ending.size();
  std::string hidden = ".";
  hidden.append(name.substr(0, room)).append(tag).append(ending);
  return hidden;
}

/// The ending of `entry` when it is a hidden name for `name` (the new-file
/// or the creating one), else empty.
std::string_view HiddenEnding(std::string_view entry, std::string_view name) {
  if (!entry.starts_with('.') || entry.size() < 1 + kNewEnding.size()) return {};
  std::string_view ending = entry.substr(entry.size() - kNewEnding.size());
  if (ending != kNewEnding && ending != kCreatingEnding) return {};
  std::string_view stem = entry.substr(1, entry.size() - 1 - ending.size());
  size_t tilde = stem.rfind('~');
  if (tilde == std::string_view::npos) return {};
  // The tag: digits, "-", digits.
  std::string_view tag = stem.substr(tilde + 1);
  size_t dash = tag.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == tag.size() ||
      tag.find_first_not_of("0123456789-") != std::string_view::npos ||
      tag.find('-', dash + 1) != std::string_view::npos)
    return {};
  std::string_view head = stem.substr(0, tilde);
  // A cut name fills the longest name exactly.
  bool whole = head == name;
  bool cut = head.size() < name.size() && name.starts_with(head) && entry.size() == kLongestName;
  return whole || cut ? ending : std::string_view();
}

/// True when the file `held` was last written longer than `age` ago.
bool OlderThan(const FileInfo& held, std::chrono::nanoseconds age) {
  return FileClockNow() - held.modified_ns > age.count();
}

/// Removes the new files for `name` in `dir` that no process holds: what a
/// process that was killed while writing left behind.
void RemoveLeftovers(const std::string& dir, const std::string& name) {
  for (const std::string& entry : DirectoryEntries(dir)) {
    std::string_view ending = HiddenEnding(entry, name);
    if (ending.empty()) continue;
    std::string path = dir + entry;
    int fd = OpenForReading(path);
    if (fd < 0) continue;
    FileInfo held = InfoOfOpen(fd);
    FileInfo named;
    // Only the file we hold the lock of, still under that name (no link to
    // another), goes; one under a creating name only when it is old.
    if (held.kind == FileKind::kRegular &&
        (ending == kNewEnding || OlderThan(held, kCreatingLeftoverAge)) && TryLockFile(fd) &&
        (named = LinkInfoOf(path)).kind == FileKind::kRegular && named.SameFile(held))
      RemoveFile(path.c_str());
    CloseFile(fd);
  }
}

/// The new-file and the creating path for `target`, under a tag never used
/// before by this process (nor by another thread of it).
std::pair<std::string, std::string> NewFilePaths(const std::string& target) {
  static std::atomic<unsigned> made = 0;
  std::string dir = HasDirectoryPart(target) ? DirectoryPart(target) : "";
  std::string name = NamePart(target);
  // Appended piece by piece: GCC 12 warns falsely of "~" + a string.
  std::string tag = "~";
  tag.append(std::to_string(ProcessNumber())).append("-").append(std::to_string(made++));
  return {dir + HiddenName(name, tag, kNewEnding), dir + HiddenName(name, tag, kCreatingEnding)};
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
  return "Output file " + path + " is " + KindOfFile(kind) + ", not a file - remove or rename it.";
}

ReplacementFile::ReplacementFile(const std::string& path) : target_(WriteTarget(path)) {
  const FileInfo old_file = LinkInfoOf(target_);
  const bool exists = old_file.kind != FileKind::kMissing;
  // A chain of links WriteTarget did not see to its end.
  // It is named as given: a link of the loop means nothing to the user.
  if (old_file.kind == FileKind::kLink) throw FileFailureFromErrno(ELOOP, path);
  if (exists && old_file.kind != FileKind::kRegular)
    throw Failure(kFileAccessDenied, *UnreplaceableOutput(path));
  std::string dir = DirectoryPart(target_);
  RemoveLeftovers(dir == "." ? "./" : dir, NamePart(target_));
  std::string creating;
  for (unsigned attempt = 0; fd_ < 0; ++attempt) {
    std::tie(new_path_, creating) = NewFilePaths(target_);
    // Another process of the same number (in another PID namespace) may
    // have taken the tag: try the next.
    if (LinkInfoOf(new_path_).kind != FileKind::kMissing) continue;
    fd_ = CreateNewFile(creating, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt == 100)) throw FileFailureFromErrno(errno, target_);
  }
  Register(creating.c_str());
  lock_fd_ = OpenForReading(creating);
  bool made = lock_fd_ >= 0 && TryLockFile(lock_fd_) &&
              (!exists || SetPermissions(fd_, old_file.permissions));
  // Locked: under its new-file name it is never taken for a leftover.
  if (made) made = RenameOver(creating, new_path_);
  int error = errno;
  if (made) Register(new_path_.c_str());
  Unregister(creating.c_str());
  if (!made) {
    RemoveFile(creating.c_str());
    new_path_.clear();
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
