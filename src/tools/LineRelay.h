#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace merrow {

/// How a line of a program's output ended.
enum class LineEnd {
  kLineFeed,        // LF or CR LF
  kCarriageReturn,  // a lone CR
  kNone,            // the program ended without ending it
};

/// A line of a program's output as a LineRelay hands it to its reader.
struct RelayedLine {
  /// The line without its line end; only its first kLongestReadLine bytes
  /// when it is longer.
  std::string_view text;
  LineEnd end = LineEnd::kLineFeed;
  /// The whole line's length, its line end left out.
  std::size_t length = 0;
  /// True when `text` is only the line's beginning.
  bool Cut() const { return length > text.size(); }
};

/// Passes a program's output on as it comes and, once each line of it has
/// ended, hands the line to a reader: so that a front end can add a line of
/// its own after a tool's line without ever holding the tool's bytes back.
/// LF, CR LF and a lone CR each end a line; a CR that ends the bytes taken
/// so far waits for the next ones to tell which.
class LineRelay {
 public:
  /// How much of a line is kept to be read: longer lines are passed on
  /// whole and read cut, so that a program that never ends a line costs no
  /// more memory than this.
  static constexpr std::size_t kLongestReadLine = 64 * 1024;

  /// `pass_on` takes the bytes as they come, unchanged; `line_done` each
  /// line after its bytes were passed on.
  LineRelay(std::function<void(std::string_view bytes)> pass_on,
            std::function<void(const RelayedLine& line)> line_done);

  /// Takes the next bytes the program wrote.
  void Take(std::string_view bytes);
  /// The program has ended: a last line without a line end is done too.
  void Finish();

 private:
  /// Keeps what fits of a piece of the current line.
  void Keep(std::string_view text);
  void LineDone(LineEnd end);

  std::function<void(std::string_view)> pass_on_;
  std::function<void(const RelayedLine&)> line_done_;
  std::string line_;
  std::size_t length_ = 0;
  bool after_carriage_return_ = false;
};

}  // namespace merrow
