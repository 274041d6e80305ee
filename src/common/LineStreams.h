#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

  /// For sources that hold their text in memory: the next whole lines as
  /// they stand, each with its line end (CR, LF or CR LF, never a CR whose
  /// LF may follow), with at least `kReadPast` readable bytes after them.
  /// Empty where ReadLine must take the next line: by default, and at the
  /// end. The view holds until the next read.
  static constexpr size_t kReadPast = 72;
  virtual std::string_view BufferedLines() { return {}; }
  /// Marks the first `size` bytes of the last BufferedLines as read.
  virtual void SkipBuffered(size_t /*size*/) {}
  /// Keeps the bytes of the last BufferedLines, and those readable after
  /// them, where they are for as long as the pointer returned is held; an
  /// empty pointer where the source cannot (by default): copy them then.
  virtual std::shared_ptr<const char> KeepBuffered() { return nullptr; }

  /// Finds the bytes of a text that a reader of its lines wants to look at,
  /// and adds where they are to `marks`, in order. `kReadPast` bytes after
  /// the text are readable; bytes past the text are never marked.
  using ByteMarker = void (*)(std::string_view text, std::vector<const char*>& marks);
  /// True for sources that mark bytes with a ByteMarker as they read.
  virtual bool MarksBytes() const { return false; }
  /// For those: the marked bytes from the start of the last BufferedLines
  /// on, in order; some may lie past its end. The view holds as long.
  virtual std::span<const char* const> BufferedMarks() { return {}; }
};

/// Where a run writes its lines to: a text file, or nowhere.
class LineSink {
 public:
  virtual ~LineSink() = default;
  /// Writes one line; the sink adds the line end.
  virtual void WriteLine(std::string_view line) = 0;

  /// Room for `size` bytes of lines that the caller writes in place, each
  /// line with its CR LF, and then hands over with CommitText. By default
  /// the lines are passed on one at a time to WriteLine.
  virtual char* ReserveText(size_t size);
  /// Writes the first `size` bytes of the room ReserveText gave.
  virtual void CommitText(size_t size);
  /// Writes `text`, whole lines each with its CR LF. By default it goes
  /// through ReserveText and CommitText a few lines at a time.
  virtual void WriteText(std::string_view text);

 private:
  std::string reserved_;
};

/// A sink that drops every line (for runs that only collect state).
class NullLineSink : public LineSink {
 public:
  void WriteLine(std::string_view) override {}
  void CommitText(size_t) override {}
};

}  // namespace merrow
