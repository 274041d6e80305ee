// The file system on Windows: wide-character calls, names kept as UTF-8
// inside. Every file is opened so that other processes may read, rename and
// remove it meanwhile, as on POSIX systems.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "common/FileSystem.h"
#include "common/SystemTextWin32.h"

namespace merrow {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// 100-nanosecond ticks from 1601 to 1970, where the POSIX clock starts.
constexpr std::int64_t kTicksTo1970 = 116444736000000000;

std::int64_t Nanoseconds(std::int64_t ticks) { return (ticks - kTicksTo1970) * 100; }

std::int64_t Ticks(const FILETIME& time) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.dwHighDateTime) << 32 |
                                   time.dwLowDateTime);
}

FileInfo InfoOfHandle(HANDLE handle) {
  FileInfo info;
  switch (::GetFileType(handle)) {
    case FILE_TYPE_CHAR:
      info.kind = FileKind::kDevice;
      return info;
    case FILE_TYPE_PIPE:
      info.kind = FileKind::kFifo;
      return info;
    case FILE_TYPE_DISK:
      break;
    default:
      info.kind = FileKind::kOther;
      return info;
  }
  BY_HANDLE_FILE_INFORMATION by_handle;
  if (!::GetFileInformationByHandle(handle, &by_handle)) {
    SetErrnoFromLastError();
    return {};
  }
  info.kind = by_handle.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::kDirectory
                                                                    : FileKind::kRegular;
  info.device = by_handle.dwVolumeSerialNumber;
  info.index = static_cast<std::uint64_t>(by_handle.nFileIndexHigh) << 32 | by_handle.nFileIndexLow;
  info.links = by_handle.nNumberOfLinks;
  info.size = static_cast<std::uint64_t>(by_handle.nFileSizeHigh) << 32 | by_handle.nFileSizeLow;
  info.modified_ns = Nanoseconds(Ticks(by_handle.ftLastWriteTime));
  // The change time where the file system keeps one, else the write time.
  FILE_BASIC_INFO basic;
  std::int64_t changed = 0;
  if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
    changed = basic.ChangeTime.QuadPart;
  info.changed_ns = changed > 0 ? Nanoseconds(changed) : info.modified_ns;
  return info;
}

FileInfo InfoOfPath(const std::string& path, DWORD flags) {
  HANDLE handle = ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    SetErrnoFromLastError();
    return {};
  }
  FileInfo info = InfoOfHandle(handle);
  ::CloseHandle(handle);
  return info;
}

/// A descriptor of the C library's for a file opened with `access` and
/// `disposition`; -1 with errno set on failure.
int OpenDescriptor(const std::string& path, DWORD access, DWORD disposition, int flags) {
  HANDLE handle = ::CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    SetErrnoFromLastError();
    return -1;
  }
  int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

FileInfo InfoOf(const std::string& path) { return InfoOfPath(path, 0); }

// Symbolic links are followed by the system on Windows: none is reported,
// so a write replaces what the name stands for.
FileInfo LinkInfoOf(const std::string& path) { return InfoOfPath(path, 0); }

FileInfo InfoOfOpen(int fd) {
  HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return {};
  }
  return InfoOfHandle(handle);
}

std::optional<std::string> LinkText(const std::string&) { return std::nullopt; }

std::int64_t FileClockNow() {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  return Nanoseconds(Ticks(now));
}

int OpenForReading(const std::string& path) {
  return OpenDescriptor(path, GENERIC_READ, OPEN_EXISTING, _O_RDONLY);
}

int CreateNewFile(const std::string& path, unsigned) {
  return OpenDescriptor(path, GENERIC_WRITE, CREATE_NEW, 0);
}

int OpenOrCreate(const std::string& path) {
  return OpenDescriptor(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, 0);
}

long ReadSome(int fd, char* buffer, std::size_t size) {
  return ::_read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    int written = ::_write(fd, bytes.data(),
                           static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
    if (written < 0) return false;
    if (written == 0) {  // no progress and no reason: do not spin
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool SyncFile(int fd) {
  if (::FlushFileBuffers(HandleOf(fd))) return true;
  SetErrnoFromLastError();
  return false;
}

bool CloseFile(int fd) { return ::_close(fd) == 0; }

bool TryLockFile(int fd) {
  // A byte far past any file's end: the lock keeps out another locker, but
  // not the reads and writes of the file's bytes through other handles,
  // which a lock on them would refuse.
  OVERLAPPED at = {};
  at.Offset = 0xFFFFFFFE;
  at.OffsetHigh = 0x7FFFFFFF;
  if (::LockFileEx(HandleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
    return true;
  DWORD code = ::GetLastError();
  errno = code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                   : ErrnoFromWindowsError(code);
  return false;
}

bool SetPermissions(int, unsigned) { return true; }

bool RenameOver(const std::string& from, const std::string& to) {
  const std::wstring wide_from = Wide(from);
  const std::wstring wide_to = Wide(to);
  // The old file cannot be replaced while anyone has it open, even for a
  // moment (a reader, a virus scanner, another replacement of it): tried
  // again for a while before that counts as a failure.
  constexpr int kTries = 50;
  for (int tried = 1;; ++tried) {
    if (::MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    DWORD code = ::GetLastError();
    if (tried == kTries || (code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION)) {
      errno = ErrnoFromWindowsError(code);
      return false;
    }
    ::Sleep(10);
  }
}

bool RemoveFile(const char* path) {
  if (::DeleteFileW(Wide(path).c_str())) return true;
  SetErrnoFromLastError();
  return false;
}

bool MakeDirectory(const std::string& path) {
  if (::CreateDirectoryW(Wide(path).c_str(), nullptr)) return true;
  SetErrnoFromLastError();
  return false;
}

std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  std::string pattern = directory;
  if (!pattern.empty() && DirectorySeparators().find(pattern.back()) == std::string_view::npos)
    pattern += '\\';
  HANDLE search = ::FindFirstFileW(Wide(pattern + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

unsigned long ProcessNumber() { return ::GetCurrentProcessId(); }

std::string_view DirectorySeparators() { return "\\/:"; }

bool IsAbsolutePath(std::string_view path) {
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (!path.empty() && separator(path[0])) return true;  // "\\server\share", "\dir"
  return path.size() >= 3 && path[1] == ':' && separator(path[2]);
}

}  // namespace merrow
