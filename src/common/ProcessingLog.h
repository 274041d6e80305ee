#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// True for a log line that reports a problem: one that begins, in exactly
/// this case, with "Error" or "Unexpected EOF".
inline bool IsProblemLine(std::string_view line) {
  return line.starts_with("Error") || line.starts_with("Unexpected EOF");
}

/// The processing log a run reports to: ordered lines, appended at the end.
class ProcessingLog {
 public:
  virtual ~ProcessingLog() = default;
  virtual void Clear() = 0;
  virtual void Append(const std::string& line) = 0;
  /// Appends an "Error - ..." line about line `source_line` (from 1) of the
  /// project's source, so that a front end can point at it as well.
  virtual void AppendError(const std::string& line, std::uint32_t /*source_line*/) { Append(line); }
};

/// A log kept as a list of lines (tests, and the window's model).
class LineListLog : public ProcessingLog {
 public:
  void Clear() override { lines_.clear(); }
  void Append(const std::string& line) override { lines_.push_back(line); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

/// A log that keeps nothing.
class NullLog : public ProcessingLog {
 public:
  void Clear() override {}
  void Append(const std::string&) override {}
};

/// Where a run reports an expected condition (the text a message box shows).
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace merrow
