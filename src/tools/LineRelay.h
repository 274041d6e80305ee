#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace merrow {

/// Passes a program's output on as it comes and, once each line of it has
/// ended, hands the line to a reader: so that a front end can add a line of
/// its own after a tool's line without ever holding the tool's bytes back.
class LineRelay {
 public:
  /// `pass_on` takes the bytes as they come; `line_done` each line, without
  /// its LF or CR LF, after its bytes were passed on, and whether it ended
  /// (false for a last line that the program left without a line end).
  LineRelay(std::function<void(std::string_view bytes)> pass_on,
            std::function<void(std::string_view line, bool ended)> line_done);

  /// Takes the next bytes the program wrote.
  void Take(std::string_view bytes);
  /// The program has ended: a last line without a line end is done too.
  void Finish();

 private:
  /// How much of a line is kept to be read: longer lines are passed on
  /// whole but not read, so that a program that never ends a line costs no
  /// more memory than this.
  static constexpr size_t kLongestReadLine = 64 * 1024;

  void LineDone(bool ended);

  std::function<void(std::string_view)> pass_on_;
  std::function<void(std::string_view, bool)> line_done_;
  std::string line_;
  bool too_long_ = false;
};

}  // namespace merrow
