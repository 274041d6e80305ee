#include "cli/CliReporting.h"

#include <cstdio>
#include <string_view>

#include "common/Failure.h"

namespace merrow::cli {
namespace {

void WriteLine(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

}  // namespace

// The log itself stays buffered (a large run logs tens of thousands of
// lines) and is flushed only when something goes to standard error.
void WriteErrorLine(const std::string& text) {
  std::fflush(stdout);
  WriteLine(stderr, text);
  std::fflush(stderr);
}

void WriteOwnErrorLine(const std::string& text) { WriteErrorLine("merrow-cli: " + text); }

void StdoutLog::Append(const std::string& line) {
  if (line.starts_with("Error") || line.starts_with("Unexpected EOF")) saw_problem_ = true;
  WriteLine(stdout, line);
}

void StdoutLog::AppendError(const std::string& line, std::uint32_t source_line) {
  Append(line);
  constexpr std::string_view kPrefix = "Error - ";
  std::string_view text = line;
  if (text.starts_with(kPrefix)) text.remove_prefix(kPrefix.size());
  WriteErrorLine(project_ + ":" + std::to_string(source_line) + ": error: " + std::string(text));
}

void StderrMessages::ShowMessage(const std::string& text) {
  shown_ = true;
  WriteErrorLine(text);
}

void ReportFailure(const std::string& text) { WriteErrorLine(WithFullStop(text)); }

}  // namespace merrow::cli
