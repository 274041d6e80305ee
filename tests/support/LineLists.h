#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/LineStreams.h"

namespace merrow::test {

/// A source that hands out a list of lines, then empty lines, as a text file
/// does when it is read past its end.
class LineListSource : public LineSource {
 public:
  explicit LineListSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  bool AtEnd() override { return next_ >= lines_.size(); }
  void ReadLine(std::string& line) override {
    if (AtEnd()) {
      line.clear();
      return;
    }
    line = lines_[next_++];
  }
  using LineSource::ReadLine;

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

/// A sink that keeps every line written to it.
class LineListSink : public LineSink {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

/// Splits file bytes into lines by the text-file rules, one byte at a time:
/// CR, CR LF and a lone LF end a line, 0x1A ends the file, and a last line
/// without a line end is a line. The plain statement of what TextReader
/// reads, to check it against and to feed runs without a file.
inline std::vector<std::string> SplitTextFile(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open_line = false;  // bytes seen since the last line end
  for (size_t at = 0; at < bytes.size(); ++at) {
    char c = bytes[at];
    if (c == '\x1A') break;
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open_line = false;
      if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
      continue;
    }
    line += c;
    open_line = true;
  }
  if (open_line) lines.push_back(std::move(line));
  return lines;
}

}  // namespace merrow::test
