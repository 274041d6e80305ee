#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// True when a file (not a directory) exists at `path`.
bool FileExists(const std::string& path);

/// When the file at `path` was last modified, to the nanosecond, counted
/// from the epoch; nothing when no file (not a directory) exists there.
std::optional<std::chrono::nanoseconds> ModificationTime(const std::string& path);

/// The size of the file at `path`; nothing when no file (not a directory)
/// exists there.
std::optional<std::uint64_t> FileSize(const std::string& path);

/// Writes all of `bytes` to `fd`, going on after short writes and
/// interruptions. False on failure, with errno saying why.
bool WriteFully(int fd, std::string_view bytes);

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

/// Creates `directory` and any missing parents (mode 0700, as for a
/// settings directory); true when it exists afterwards.
bool MakeDirectories(const std::string& directory);

/// The directory part of `path` ("." when it has none).
std::string DirectoryOf(const std::string& path);

}  // namespace merrow
