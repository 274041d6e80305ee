#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// A new folder of one run's own in the system's temporary folder
/// ($TMPDIR, else /tmp; on Windows the user's temporary folder), that only
/// this user may enter; removed, with the files made in it, when it goes.
class PrivateFolder {
 public:
  /// Makes PREFIX-XXXXXX with six random characters; Problem() says why
  /// when it could not.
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

 private:
  std::string path_;
  std::string problem_;
  std::vector<std::string> names_;
};

}  // namespace merrow
