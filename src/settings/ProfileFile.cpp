#include "settings/ProfileFile.h"

#include <optional>

#include "common/Failure.h"
#include "common/FileLock.h"
#include "common/FileSystem.h"
#include "common/ReplacementFile.h"
#include "common/TextRules.h"
#include "settings/ProfileText.h"

namespace merrow {
namespace {

/// True when the entry could be written as one key line and found again: the
/// reader trims names, ends a section name at "]", a key at "=", a value at
/// a NUL byte, and takes a line that begins with ";" for a comment and one
/// with "[" for a header.
bool Storable(std::string_view section, std::string_view key, std::string_view value) {
  auto one_line = [](std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
  };
  auto trimmed = [](std::string_view text) { return Trim(text).size() == text.size(); };
  return one_line(section) && one_line(key) && one_line(value) && trimmed(section) &&
         trimmed(key) && section.find(']') == std::string_view::npos && !key.empty() &&
         key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[';
}

}  // namespace

ProfileFile::ProfileFile(std::string path, std::chrono::milliseconds lock_wait)
    : path_(std::move(path)), lock_wait_(lock_wait) {}

ProfileFile::ProfileFile(std::string path, std::string start_path)
    : path_(std::move(path)), start_path_(std::move(start_path)), lock_wait_(kLockWait) {}

FileRead ProfileFile::ReadContents(const std::string& path, std::string& contents) const {
  FileRead read = ReadWholeFile(path, contents);
  if (read != FileRead::kMissing || start_path_.empty()) return read;
  // A start file that cannot be read gives no start.
  if (ReadWholeFile(start_path_, contents) != FileRead::kRead) contents.clear();
  return FileRead::kRead;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view default_value) const {
  std::string contents;
  std::optional<std::string_view> value;
  if (ReadContents(path_, contents) == FileRead::kRead)
    value = FindProfileValue(contents, section, key);
  // A NUL byte ends the value, as it ends a string for the readers of such
  // files; what stood before it loses its trailing blanks like any value.
  if (value && value->find('\0') != std::string_view::npos)
    value = Trim(value->substr(0, value->find('\0')));
  return std::string(value.value_or(default_value));
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  Failure refused("Unable to write to " + FileName());
  if (!Storable(section, key, value)) throw refused;
  // The lock belongs beside the file a write replaces: a link stays a link.
  std::string target = WriteTarget(path_);
  if (!MakeDirectories(DirectoryOf(target))) throw refused;
  // Read, change and replace under one lock, so a write by another process in
  // between is not lost.
  FileLock lock(target + ".lock", lock_wait_);
  if (!lock.Held()) throw refused;
  std::string contents;
  if (ReadContents(target, contents) == FileRead::kUnreadable) throw refused;
  if (!ReplaceFile(target, WithProfileValue(contents, section, key, value))) throw refused;
}

bool ProfileFile::Unreadable() const {
  std::string contents;
  return ReadWholeFile(path_, contents) == FileRead::kUnreadable;
}

std::string ProfileFile::FileName() const { return NamePart(path_); }

}  // namespace merrow
