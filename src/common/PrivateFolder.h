#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FileLock.h"

namespace merrow {

/// A new folder of one run's own in the system's temporary folder
/// ($TMPDIR, else /tmp; on Windows the user's temporary folder), that only
/// this user may enter; removed, with the files made in it, when it goes.
/// While it lives, the run holds the lock on its kLockName, so that a
/// folder left behind by a run that was killed can be told from a live
/// one's.
class PrivateFolder {
 public:
  /// The lock file in each folder.
  static constexpr const char* kLockName = ".lock";

  /// Makes PREFIX-XXXXXX with six random characters, after removing the
  /// folders of that prefix that killed runs left (SweepAbandoned);
  /// Problem() says why when it could not.
  explicit PrivateFolder(const std::string& prefix);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  /// The path of `name` inside it.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  /// "PATH: REASON" of the folder or file that could not be made last.
  const std::string& Problem() const { return problem_; }

  /// Writes the new file `name` with `bytes`, readable by this user only;
  /// false when it cannot (Problem says why).
  bool Write(const std::string& name, std::string_view bytes);
  /// Notes a file made in it by other means (a FIFO), to go with it.
  void Holds(const std::string& name) { names_.push_back(name); }

  /// Removes, with what they hold, the folders PREFIX-XXXXXX in the
  /// temporary folder whose lock file nobody holds: their runs are gone.
  /// A folder without a lock file, another user's, or a link is left.
  static void SweepAbandoned(const std::string& prefix);

 private:
  std::optional<FileLock> lock_;
  std::string path_;
  std::string problem_;
  std::vector<std::string> names_;
};

}  // namespace merrow
