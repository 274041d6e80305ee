// Times the literal conversion alone, in memory, on the ordinary lines of a
// source file: the part of pre-processing that looks at every byte, apart
// from reading and writing files. Prints the best of five passes with the
// widest instructions the processor has and with the baseline ones.
//
// usage: merrow-convert-bench FILE

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "preprocess/CharLiterals.h"

namespace {

using merrow::CharLiteralConverter;

/// Seconds for one pass over `text`; the lines a conversion stops at are
/// passed over as a run would hand them elsewhere.
double OnePass(const std::string& text, size_t size, std::string& out,
               CharLiteralConverter::Instructions instructions) {
  CharLiteralConverter converter(instructions);
  auto start = std::chrono::steady_clock::now();
  for (size_t at = 0; at < size;) {
    CharLiteralConverter::Converted converted =
        converter.ConvertLines(std::string_view(text.data() + at, size - at), false, out.data());
    at += converted.taken;
    if (!converted.stopped) break;
    size_t end = text.find_first_of("\r\n", at);
    at = end == std::string::npos ? size : end + 1;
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
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
  const size_t size = text.size();
  text.append(CharLiteralConverter::kReadPast, '\0');
  std::string out(CharLiteralConverter::OutputRoom(size), '\0');
  for (auto [name, instructions] :
       {std::pair{"widest", CharLiteralConverter::Instructions::kWidest},
        std::pair{"baseline", CharLiteralConverter::Instructions::kBaseline}}) {
    double best = 0;
    for (int pass = 0; pass < 5; ++pass) {
      double took = OnePass(text, size, out, instructions);
      if (pass == 0 || took < best) best = took;
    }
    std::printf("%-9s %10zu bytes %8.3f s %8.0f MB/s\n", name, size, best, size / best / 1e6);
  }
  return 0;
}
