/*
 * Writes the log to standard output and problems to standard error, keeping the first write
 * failure of each stream in process-wide variables. An error line flushes the buffered log first,
 * so both streams appear in order. WithOutputWritten belongs at the end of a command, because it
 * flushes what is left and turns a recorded failure into a failing exit status.
 */
#include "cli/CliReporting.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/Commands.h"
#include "common/Failure.h"
#include "preprocess/PreProcess.h"

namespace merrow::cli {
namespace {

/// The first failure to write standard output and standard error, as errno
/// values; 0 while there was none.
int g_stdout_error = 0;
int g_stderr_error = 0;

/// Keeps the first failure.
void Note(int& error, int failure) {
  if (error == 0) error = failure;
}

void Note(std::FILE* stream, bool written) {
  // EIO stands in when errno is 0, since a recorded 0 would mean no failure.
  if (!written) Note(stream == stdout ? g_stdout_error : g_stderr_error, errno != 0 ? errno : EIO);
}

void WriteLine(std::FILE* stream, const std::string& text) {
  // Cleared so that an older, unrelated error is not recorded as the cause.
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // fputc stands first in the test, so the line is ended even after a failed write.
  Note(stream, std::fputc('\n', stream) != EOF && written);
}

void Flush(std::FILE* stream) {
  errno = 0;
  // ferror also catches a failure from an earlier buffered write.
  Note(stream, std::fflush(stream) == 0 && !std::ferror(stream));
}

}  // namespace

void NoteUnwrittenOutput(int stdout_error, int stderr_error) {
  Note(g_stdout_error, stdout_error);
  Note(g_stderr_error, stderr_error);
}

// The log itself stays buffered (a large run logs tens of thousands of
// lines) and is flushed only when something goes to standard error.
void WriteErrorLine(const std::string& text) {
  Flush(stdout);
  WriteLine(stderr, text);
  Flush(stderr);
}

void WriteOwnErrorLine(const std::string& text) { WriteErrorLine("merrow-cli: " + text); }

void StdoutLog::Append(const std::string& line) {
  if (IsProblemLine(line)) saw_problem_ = true;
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
  if (text == kProjectNotFoundMessage)
    WriteProjectNotFound(project_);
  else
    WriteErrorLine(text);
}

void WriteProjectNotFound(const std::string& project) {
  WriteOwnErrorLine("project not found: " + project);
}

void ReportFailure(const Failure& failure, const std::string& project) {
  WriteErrorLine(ShownFailure(failure));
  if (failure.SourceLine() > 0)
    WriteErrorLine(project + ":" + std::to_string(failure.SourceLine()) +
                   ": error: " + failure.Text());
}

int WithOutputWritten(int status) {
  Flush(stdout);
  Flush(stderr);
  if (g_stdout_error == 0 && g_stderr_error == 0) return status;
  if (g_stderr_error == 0)
    WriteOwnErrorLine(std::string("cannot write to standard output: ") +
                      std::strerror(g_stdout_error));
  // A status that already tells of a failure is kept; only success is replaced.
  return status != kExitOk ? status : kExitFailed;
}

}  // namespace merrow::cli
