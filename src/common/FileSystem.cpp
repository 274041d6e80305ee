/*
 * Builds path splitting, file queries, whole-file reads and new-file writes on the calls that each
 * target supplies, keeping no state between calls. The simple queries take one FileInfo and treat
 * a directory like a missing file. Whether an output would replace a file is decided by following
 * both paths through WriteTarget, then comparing names, directories and file identity. Failures
 * arrive in errno, so it is read or saved before another call can change it.
 */
#include "common/FileSystem.h"

#include <cerrno>

#include "common/Failure.h"

namespace merrow {

bool HasDirectoryPart(std::string_view path) {
  return path.find_first_of(DirectorySeparators()) != std::string_view::npos;
}

std::string DirectoryPart(const std::string& path) {
  size_t end = path.find_last_of(DirectorySeparators());
  return end == std::string::npos ? "." : path.substr(0, end + 1);
}

std::string NamePart(const std::string& path) {
  size_t end = path.find_last_of(DirectorySeparators());
  return end == std::string::npos ? path : path.substr(end + 1);
}

bool FileExists(const std::string& path) {
  FileKind kind = InfoOf(path).kind;
  return kind != FileKind::kMissing && kind != FileKind::kDirectory;
}

std::optional<std::chrono::nanoseconds> ModificationTime(const std::string& path) {
  FileInfo info = InfoOf(path);
  if (info.kind == FileKind::kMissing || info.kind == FileKind::kDirectory) return std::nullopt;
  return std::chrono::nanoseconds(info.modified_ns);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  FileInfo info = InfoOf(path);
  if (info.kind == FileKind::kMissing || info.kind == FileKind::kDirectory) return std::nullopt;
  return info.size;
}

std::string WriteTarget(const std::string& path) {
  std::string target = path;
  // The bound also ends a cycle of links, which would otherwise be followed for ever.
  for (int links = 0; links < 40; ++links) {
    std::optional<std::string> text = LinkText(target);
    if (!text) return target;
    // A link "d/a" with text "b" leads to "d/b"; an absolute text, or a link with a bare name, is
    // replaced by the text as it stands.
    target =
        IsAbsolutePath(*text) || !HasDirectoryPart(target) ? *text : DirectoryPart(target) + *text;
  }
  return target;
}

bool ReplacesFile(const std::string& output, const std::string& path) {
  std::string replaced = WriteTarget(output);
  std::string file = WriteTarget(path);
  if (replaced == file) return true;
  if (NamePart(replaced) == NamePart(file)) {
    // "out" and "./out" give the directories "." and "./", which differ as text but are one
    // directory.
    FileInfo a = InfoOf(DirectoryPart(replaced));
    FileInfo b = InfoOf(DirectoryPart(file));
    // Two missing entries both have device and index 0 and would pass SameFile, hence the checks
    // on kind.
    if (a.kind != FileKind::kMissing && b.kind != FileKind::kMissing && a.SameFile(b)) return true;
  }
  // One file under two spellings of its one name, as a file system that
  // ignores case gives ("X.P51" and "X.p51").
  FileInfo a = LinkInfoOf(replaced);
  FileInfo b = LinkInfoOf(file);
  return a.kind != FileKind::kMissing && b.kind != FileKind::kMissing && a.SameFile(b) &&
         b.links == 1;
}

FileRead ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Regular files only: a FIFO would hold the open for ever, a device such
  // as /dev/zero the read.
  int fd = OpenForReading(path);
  if (fd < 0) return errno == ENOENT ? FileRead::kMissing : FileRead::kUnreadable;
  if (InfoOfOpen(fd).kind != FileKind::kRegular) {
    CloseFile(fd);
    return FileRead::kUnreadable;
  }
  char buffer[65536];
  for (;;) {
    long got = ReadSome(fd, buffer, sizeof buffer);
    // After a failure part way, `bytes` still holds what was read before it; only kRead means the
    // contents are complete.
    if (got < 0) {
      CloseFile(fd);
      return FileRead::kUnreadable;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  CloseFile(fd);
  return FileRead::kRead;
}

bool MakeDirectories(const std::string& directory) {
  FileKind kind = InfoOf(directory).kind;
  if (kind != FileKind::kMissing) return kind == FileKind::kDirectory;
  std::string parent = DirectoryOf(directory);
  // The recursion ends at a directory that exists, or at a root or ".", which is its own parent.
  if (parent != directory && !MakeDirectories(parent)) return false;
  // EEXIST counts as success: another process may have made it since the look above, and for
  // "a/b/" the parent step has already made "a/b".
  return MakeDirectory(directory) || errno == EEXIST;
}

std::string DirectoryOf(const std::string& path) {
  const std::string_view separators = DirectorySeparators();
  size_t end = path.find_last_of(separators);
  if (end == std::string::npos) return ".";
  if (path[end] == ':') return path.substr(0, end + 1);  // "C:NAME"
  // In "a//b" the last separator is at 2 and `kept` steps back to 1, leaving "a".
  size_t kept = end;                                     // "a//b" is in "a"
  while (kept > 0 && separators.find(path[kept - 1]) != std::string_view::npos) --kept;
  // A root keeps its separator: "/" of "/a", "C:\\" of "C:\\a".
  if (kept == 0 || path[kept - 1] == ':') return path.substr(0, kept + 1);
  return path.substr(0, kept);
}

bool WriteNewFile(const std::string& path, std::string_view bytes) {
  int fd = CreateNewFile(path, 0666);
  if (fd < 0 && errno == EEXIST) return false;
  if (fd < 0) throw FileFailureFromErrno(errno, path);
  bool written = WriteFully(fd, bytes);
  // Saved now because CloseFile and RemoveFile may change errno; a close error is taken only when
  // the write itself succeeded, so the first cause is the one raised.
  int write_error = errno;
  if (!CloseFile(fd) && written) {
    write_error = errno;
    written = false;
  }
  if (!written) {
    RemoveFile(path.c_str());  // only what this wrote: the file was new
    throw FileFailureFromErrno(write_error, path);
  }
  return true;
}

}  // namespace merrow
