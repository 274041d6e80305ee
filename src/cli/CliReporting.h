#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "common/Failure.h"
#include "common/ProcessingLog.h"

namespace merrow::cli {

/// The processing log on standard output, one LF-ended line each, bytes as
/// they are. Remembers whether a line reported a problem. An error about a
/// line of the source is also shown on standard error at that line, in the
/// form compilers use: "PROJECT:LINE: error: TEXT".
class StdoutLog : public ProcessingLog {
 public:
  /// `project` is the source's path as the command line gave it.
  explicit StdoutLog(std::string project) : project_(std::move(project)) {}

  void Clear() override {}
  void Append(const std::string& line) override;
  void AppendError(const std::string& line, std::uint32_t source_line) override;
  /// True once a line beginning "Error" or "Unexpected EOF" was appended.
  bool SawProblem() const { return saw_problem_; }

 private:
  std::string project_;
  bool saw_problem_ = false;
};

/// Messages on standard error; remembers that one was shown. The window's
/// missing-project message, which points at its label, is said as
/// merrow-cli's own, naming the file: "merrow-cli: project not found: PATH".
class StderrMessages : public MessageSink {
 public:
  /// `project` is the source's path as the command line gave it.
  explicit StderrMessages(std::string project) : project_(std::move(project)) {}
  void ShowMessage(const std::string& text) override;
  bool Shown() const { return shown_; }

 private:
  std::string project_;
  bool shown_ = false;
};

/// Writes one line to standard error at once, after what standard output
/// holds so far, so that the two streams keep their order.
void WriteErrorLine(const std::string& text);

/// Writes a line of merrow-cli's own to standard error: "merrow-cli: " and
/// `text`, so that it stands apart from a tool's lines on the same stream.
void WriteOwnErrorLine(const std::string& text);

/// "merrow-cli: project not found: PATH" on standard error.
void WriteProjectNotFound(const std::string& project);

/// Writes a failure's text to standard error with the full-stop rule
/// applied; one about a line of the source also at that line, as StdoutLog
/// shows an error ("PROJECT:LINE: error: TEXT").
void ReportFailure(const Failure& failure, const std::string& project);

/// Takes failures to write standard output and standard error that
/// happened outside this process's own streams (a tool's output passed on
/// straight to them), as errno values, 0 for none: WithOutputWritten
/// reports them as its own.
void NoteUnwrittenOutput(int stdout_error, int stderr_error);

/// The exit status once everything for standard output and standard error
/// is written: `status`, or 1 in place of 0 when some of it could not be
/// written (a full disk, a pipe nobody reads); standard error then says so
/// when it still takes a line.
int WithOutputWritten(int status);

}  // namespace merrow::cli
