#pragma once

#include <string>

namespace merrow {

/// True when a file (not a directory) exists at `path`.
bool FileExists(const std::string& path);

/// True when both paths name the same existing file (also through links).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace merrow
