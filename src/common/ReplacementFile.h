#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// A new file written beside the file it replaces and renamed over it only
/// once it is complete, so that the old file stays whole until the new one
/// takes its place whole. The new file has a hidden name after the file it
/// replaces, ".NAME~PID-N.tmp" (NAME cut where a file name would be too
/// long); it is removed when it does not take that place, and the next
/// ReplacementFile for the same name removes any that a killed process
/// left. Runs at the same time for the same file do not disturb each
/// other: a new file is locked before it gets that name.
class ReplacementFile {
 public:
  /// Creates the new file, empty, beside WriteTarget(`path`); when a file is
  /// there, the new one gets its permissions. Raises the file failure, and
  /// UnreplaceableOutput's message as a failure.
  explicit ReplacementFile(const std::string& path);
  /// Removes the new file unless it has replaced the old one.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  /// The descriptor to write the new file through; -1 once closed.
  int Descriptor() const { return fd_; }
  /// The file the new one replaces.
  const std::string& Target() const { return target_; }

  /// Closes the new file; raises the failure the system reports, which may
  /// show only now. Idempotent.
  void Close();
  /// Renames the closed new file over the target; raises the failure.
  void Replace();
  /// Closes and removes the new file; the old one stays. Idempotent.
  void Discard();

 private:
  std::string target_;
  std::string new_path_;
  int fd_ = -1;
  /// Holds a lock on the new file from before it gets its name until it
  /// is renamed or removed: a file of that name that no one holds is a
  /// leftover.
  int lock_fd_ = -1;
};

/// When what stands at WriteTarget(`path`) is no regular file (a directory,
/// a FIFO, a device, a socket), which an output must not replace, the
/// message that refuses it, naming `path`; else nothing.
std::optional<std::string> UnreplaceableOutput(const std::string& path);

/// Removes the new files of every ReplacementFile of this process that has
/// not replaced its target yet. Async-signal-safe: for a handler that ends
/// the process.
void RemoveUnfinishedFiles();

/// Replaces the file at `path` (the target of a link) with `bytes` through a
/// ReplacementFile, on disk before the rename, so no reader ever sees half
/// a file and a crash leaves the old one. An existing file's permissions
/// are kept. False when any step fails; the old file then stays as it was.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace merrow
