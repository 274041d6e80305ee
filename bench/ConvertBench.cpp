// Times the literal conversion alone, in memory, on the lines of a source
// file: the part of pre-processing that looks at every byte, apart from
// reading and writing files. Prints the best of five passes.
//
// usage: merrow-convert-bench FILE

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "preprocess/CharLiterals.h"

namespace {

/// Seconds for one pass over `lines`, each converted in a copy as a run
/// converts the line it has just read.
double OnePass(const std::vector<std::string>& lines) {
  merrow::CharLiteralConverter converter;
  std::string line;
  auto start = std::chrono::steady_clock::now();
  for (const std::string& source : lines) {
    line.assign(source);
    converter.ConvertCharLiterals(line);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: merrow-convert-bench FILE\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file.is_open()) {
    std::fprintf(stderr, "merrow-convert-bench: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> lines;
  size_t size = 0;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size += line.size();
    lines.push_back(std::move(line));
  }
  double best = 0;
  for (int pass = 0; pass < 5; ++pass) {
    double took = OnePass(lines);
    if (pass == 0 || took < best) best = took;
  }
  std::printf("%10zu bytes %8.3f s %8.0f MB/s\n", size, best, size / best / 1e6);
  return 0;
}
