// FAKE-LINK.EXE: a test double for the linker that a project's link batch
// calls, built as a Windows console program so that a batch run through
// wine has a Windows program to call and to take the exit status of.
//
//   FAKE-LINK [-fail=N] INPUT OUTPUT
//
// Writes OUTPUT as a copy of INPUT. On standard output it says where it ran
// and shows each argument in brackets, so that a test sees whether a name
// with a blank came through whole. With -fail=N it writes nothing and exits
// with status N.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

int Fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "FAKE-LINK: cannot %s %s: %s\n", what, path.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code ignored;
  std::printf("FAKE-LINK: in %s\n", std::filesystem::current_path(ignored).string().c_str());
  for (int i = 1; i < argc; ++i) std::printf("[%s]\n", argv[i]);
  int first = 1;
  int fail = 0;
  if (argc > 1 && std::strncmp(argv[1], "-fail=", 6) == 0) {
    fail = std::atoi(argv[1] + 6);
    ++first;
  }
  if (argc - first != 2) {
    std::fputs("usage: FAKE-LINK [-fail=N] INPUT OUTPUT\n", stderr);
    return 2;
  }
  if (fail) {
    std::fprintf(stderr, "FAKE-LINK: failing with status %d, as told\n", fail);
    return fail;
  }
  std::string input = argv[first];
  std::string output = argv[first + 1];
  std::FILE* in = std::fopen(input.c_str(), "rb");
  if (!in) return Fail("read", input);
  std::FILE* out = std::fopen(output.c_str(), "wb");
  if (!out) return Fail("write", output);
  char buffer[65536];
  size_t got;
  size_t total = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (std::fwrite(buffer, 1, got, out) != got) return Fail("write", output);
    total += got;
  }
  std::fclose(in);
  if (std::fclose(out) != 0) return Fail("write", output);
  std::printf("FAKE-LINK: linked %s to %s (%s bytes)\n", input.c_str(), output.c_str(),
              std::to_string(total).c_str());
  return 0;
}
