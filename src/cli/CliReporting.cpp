#include "cli/CliReporting.h"

#include <cstdio>

#include "common/Failure.h"

namespace merrow::cli {
namespace {

void WriteLine(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

void StdoutLog::Append(const std::string& line) {
  if (line.starts_with("Error") || line.starts_with("Unexpected EOF")) saw_problem_ = true;
  WriteLine(stdout, line);
}

void StderrMessages::ShowMessage(const std::string& text) {
  shown_ = true;
  WriteLine(stderr, text);
}

void ReportFailure(const std::string& text) { WriteLine(stderr, WithFullStop(text)); }

}  // namespace merrow::cli
