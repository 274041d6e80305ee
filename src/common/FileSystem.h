#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

// The file system as the core sees it. FileSystem.cpp holds what is the same
// everywhere; FileSystemPosix.cpp and FileSystemWin32.cpp hold the calls to
// the system, and CMake builds the one for the target. File names are UTF-8
// bytes on both; a descriptor is the C library's (on Windows, one made from
// a handle), so the code above reads and writes it alike. A call that fails
// leaves errno saying why, in the C library's codes on both (the Windows
// half maps the system's own codes to them), so failures read the same.

/// What stands at a path.
enum class FileKind { kMissing, kRegular, kDirectory, kLink, kFifo, kDevice, kSocket, kOther };

/// What the system knows of a file.
struct FileInfo {
  FileKind kind = FileKind::kMissing;
  /// Which file it is: the device (volume) and the file's number on it.
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  /// How many names the file has.
  std::uint64_t links = 0;
  std::uint64_t size = 0;
  /// When its contents were last written, in nanoseconds on the system's
  /// file clock.
  std::int64_t modified_ns = 0;
  /// When the file last changed in any way (contents, name, attributes); no
  /// program can set it back. On the same clock as FileClockNow.
  std::int64_t changed_ns = 0;
  /// The permission bits (07777) on POSIX systems; 0 where there are none.
  unsigned permissions = 0;

  bool SameFile(const FileInfo& other) const {
    return device == other.device && index == other.index;
  }
};

/// The file at `path`, through links; kMissing (errno set) when there is
/// none or it cannot be looked at.
FileInfo InfoOf(const std::string& path);
/// The same, without following a link at `path` itself.
FileInfo LinkInfoOf(const std::string& path);
/// The same for an open descriptor.
FileInfo InfoOfOpen(int fd);
/// The text of the symbolic link at `path`; nothing when it is no link.
std::optional<std::string> LinkText(const std::string& path);

/// The time on the clock that stamps file changes (FileInfo::changed_ns),
/// as coarse as that clock is.
std::int64_t FileClockNow();

/// Opens `path` for reading without blocking on a FIFO; -1 on failure.
int OpenForReading(const std::string& path);
/// Creates `path`, which must not exist yet, for writing, with `permissions`
/// where the system has them; -1 on failure (errno EEXIST when it exists).
/// Other processes may read, rename and remove it while it is open.
int CreateNewFile(const std::string& path, unsigned permissions);
/// Writes `bytes` to `path` as a new file, never over one: false, writing
/// nothing, when something is there already. Raises the file failure naming
/// `path` when it cannot be written; what it began is removed then.
bool WriteNewFile(const std::string& path, std::string_view bytes);
/// Opens `path` for writing, creating it when missing (owner only); -1 on
/// failure.
int OpenOrCreate(const std::string& path);
/// Reads up to `size` bytes; the count (0 at the end), -1 on failure.
/// Interruptions are read past.
long ReadSome(int fd, char* buffer, std::size_t size);
/// Writes all of `bytes` to `fd`, going on after short writes and
/// interruptions. False on failure.
bool WriteFully(int fd, std::string_view bytes);
/// Waits until what was written to `fd` is on the disk.
bool SyncFile(int fd);
/// Closes `fd`; false when the system reports a failure that shows only now.
/// The descriptor is gone either way.
bool CloseFile(int fd);
/// Takes an exclusive lock on the open file without waiting; false when
/// another holds it (errno EWOULDBLOCK) or on failure. It lasts until the
/// descriptor is closed; a process that ends loses its locks.
bool TryLockFile(int fd);
/// Gives the open file `permissions` where the system has them.
bool SetPermissions(int fd, unsigned permissions);
/// Renames `from` to `to`, replacing a file at `to` as one step: a reader
/// sees the old file or the new one, never neither.
bool RenameOver(const std::string& from, const std::string& to);
/// Removes the file at `path`. Safe in a handler that ends the process.
bool RemoveFile(const char* path);
/// Creates the directory `path` (owner only); false when it fails.
bool MakeDirectory(const std::string& path);
/// The names in `directory`, without "." and ".."; empty when it cannot be
/// listed.
std::vector<std::string> DirectoryEntries(const std::string& directory);
/// This process's number.
unsigned long ProcessNumber();

/// The characters that end a directory in a path: "/" on POSIX systems;
/// "\", "/" and the ":" after a drive letter on Windows.
std::string_view DirectorySeparators();
/// True when `path` is absolute: from "/" on POSIX systems, from a drive
/// letter and a separator or from "\\" on Windows.
bool IsAbsolutePath(std::string_view path);
/// True when `path` names a directory and not only a file name.
bool HasDirectoryPart(std::string_view path);
/// The directory part of a path with its last separator, "." for a bare
/// name.
std::string DirectoryPart(const std::string& path);
/// The name after the last separator.
std::string NamePart(const std::string& path);

/// True when a file (not a directory) exists at `path`.
bool FileExists(const std::string& path);

/// When the file at `path` was last modified, to the nanosecond, counted
/// from the epoch; nothing when no file (not a directory) exists there.
std::optional<std::chrono::nanoseconds> ModificationTime(const std::string& path);

/// The size of the file at `path`; nothing when no file (not a directory)
/// exists there.
std::optional<std::uint64_t> FileSize(const std::string& path);

/// True when a file replacing WriteTarget(`output`) would take the place of
/// the file at `path` (through links too): the same name in the same
/// directory, or the same file where it has no other name. A second hard
/// link of a file is a name of its own: replacing it leaves the file.
bool ReplacesFile(const std::string& output, const std::string& path);

/// The path a write to `path` replaces: where its chain of symbolic links
/// ends (a link that leads nowhere yet included), so that a link stays a
/// link; `path` itself when it is no link. Relative link texts are taken
/// from the link's directory. After 40 links, or a link that cannot be read,
/// the link reached so far.
std::string WriteTarget(const std::string& path);

/// How reading a whole file went.
enum class FileRead { kRead, kMissing, kUnreadable };

/// Reads the whole file at `path` into `bytes`; anything but a regular file
/// is unreadable.
FileRead ReadWholeFile(const std::string& path, std::string& bytes);

/// Creates `directory` and any missing parents (owner only, as for a
/// settings directory); true when it exists afterwards.
bool MakeDirectories(const std::string& directory);

/// The directory part of `path` without its last separator, except at a
/// root ("/", "C:\"); "." when it has none.
std::string DirectoryOf(const std::string& path);

}  // namespace merrow
