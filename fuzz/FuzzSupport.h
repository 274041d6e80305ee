#pragma once

// Helpers shared by the fuzz targets: the private scratch directory, the
// split of one input into several files, and the check that stops a run.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace merrow::fuzz {

/// A directory of the target's own, made on first use under $TMPDIR (or
/// /tmp) and removed when the process ends normally. Every file a target
/// writes goes here, so a fuzz run touches nothing else.
inline const std::string& ScratchDir() {
  struct Dir {
    std::string path;
    Dir() {
      const char* base = std::getenv("TMPDIR");
      std::string pattern = std::string(base && *base ? base : "/tmp") + "/merrow-fuzz-XXXXXX";
      if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
      }
      path = pattern;
    }
    ~Dir() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static Dir dir;
  return dir.path;
}

/// The input cut at its first `count - 1` NUL bytes into `count` parts (the
/// missing ones empty); the last part keeps any further NUL bytes. Seeds
/// hold their files one after another with a NUL between them.
inline std::vector<std::string_view> SplitParts(std::string_view input, size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    size_t nul = input.find('\0');
    if (nul == std::string_view::npos) break;
    parts.push_back(input.substr(0, nul));
    input.remove_prefix(nul + 1);
  }
  parts.push_back(input);
  parts.resize(count);
  return parts;
}

/// Stops the run with `what` when `holds` is false: libFuzzer keeps the
/// input as a crash.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace merrow::fuzz
