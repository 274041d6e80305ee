#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/FileSystem.h"

namespace merrow {

/// A sectioned key=value file (an INI file), read and written the way the
/// Windows profile services do (see ProfileText.h). It holds only the path:
/// every read and every write goes to the file. A write replaces the whole
/// file atomically under a lock, so processes writing different keys at the
/// same time lose none of them and a reader never sees half a file.
class ProfileFile {
 public:
  /// How long a write waits for another process's write to the same file.
  static constexpr std::chrono::milliseconds kLockWait{10000};

  /// The file at `path`, which need not exist yet. A write waits up to
  /// `lock_wait` for the lock another process holds, then raises.
  explicit ProfileFile(std::string path, std::chrono::milliseconds lock_wait = kLockWait);
  /// The file at `path`; while it does not exist, the file at `start_path`
  /// is read in its place, and the first write starts from what that holds.
  /// The file at `start_path` is never written.
  ProfileFile(std::string path, std::string start_path);

  /// The value of `key` in `section` (case-insensitive, first match), or
  /// `default_value` when the file, the section or the key is absent; none
  /// of it from a NUL byte on. A value of any length is read back whole, as
  /// WriteString stores it. A file that cannot be read counts as absent.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;

  /// Stores the value at once, creating the file and its directory when
  /// missing. Raises Failure("Unable to write to " + FileName()) when the
  /// write cannot be done, also for a section, key or value that would not
  /// read back (a line break or a NUL byte anywhere, blanks around a name, a key that would
  /// read as a comment or a header); the file then stays as it was.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  /// True when something is at the path but cannot be read as a file (no
  /// permission, a directory, a FIFO), so that reads give the defaults.
  bool Unreadable() const;

  const std::string& Path() const { return path_; }
  /// The bare file name, such as "merrow.ini".
  std::string FileName() const;

 private:
  /// Reads the file at `path` into `contents`; a missing one gives the start
  /// file's contents (none when that is missing too) as read.
  FileRead ReadContents(const std::string& path, std::string& contents) const;

  std::string path_;
  std::string start_path_;  // empty: none
  std::chrono::milliseconds lock_wait_;
};

}  // namespace merrow
