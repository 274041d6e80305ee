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

/// True when both paths name the same existing file (also through links).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace merrow
