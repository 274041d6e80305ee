#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace merrow {

/// Where a run reads its lines from: a text file, or a test's lines.
class LineSource {
 public:
  virtual ~LineSource() = default;
  /// True when no line is left; reading on then yields empty lines.
  virtual bool AtEnd() = 0;
  /// Reads the next line into `line`, without its line end.
  virtual void ReadLine(std::string& line) = 0;

  std::string ReadLine() {
    std::string line;
    ReadLine(line);
    return line;
  }
};

/// Counts the lines read from another source, so that a run knows the
/// number of the line it works on.
class CountedLineSource : public LineSource {
 public:
  explicit CountedLineSource(LineSource& lines) : lines_(lines) {}

  bool AtEnd() override { return lines_.AtEnd(); }
  void ReadLine(std::string& line) override {
    lines_.ReadLine(line);
    ++number_;
  }
  using LineSource::ReadLine;

  /// The number of the line read last, from 1; 0 before the first.
  std::uint32_t LineNumber() const { return number_; }

 private:
  LineSource& lines_;
  std::uint32_t number_ = 0;
};

/// Where a run writes its lines to: a text file, or nowhere.
class LineSink {
 public:
  virtual ~LineSink() = default;
  /// Writes one line; the sink adds the line end.
  virtual void WriteLine(std::string_view line) = 0;
};

/// A sink that drops every line (for runs that only collect state).
class NullLineSink : public LineSink {
 public:
  void WriteLine(std::string_view) override {}
};

}  // namespace merrow
