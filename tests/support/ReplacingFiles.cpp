#include "support/ReplacingFiles.h"

#include <filesystem>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/ReplacementFile.h"

namespace merrow {
namespace test {

/// The names in `dir` other than `except`.
std::vector<std::string> OtherNames(const std::string& dir, const std::string& except) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename() != except) names.push_back(entry.path().filename().string());
  return names;
}

/// Writes `bytes` through a ReplacementFile; the failure's text, or "".
std::string Replaced(const std::string& path, const std::string& bytes) {
  try {
    ReplacementFile file(path);
    if (!WriteFully(file.Descriptor(), bytes)) return "write failed";
    file.Replace();
    return "";
  } catch (const Failure& failure) {
    return failure.what();
  }
}

}  // namespace test

}  // namespace merrow
