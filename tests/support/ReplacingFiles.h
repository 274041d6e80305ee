#pragma once

// What the tests of replacement files share.

#include <string>
#include <vector>

namespace merrow::test {

/// The names in `dir` other than `except`.
std::vector<std::string> OtherNames(const std::string& dir, const std::string& except);

/// Writes `bytes` through a ReplacementFile; the failure's text, or "".
std::string Replaced(const std::string& path, const std::string& bytes);

}  // namespace merrow::test
