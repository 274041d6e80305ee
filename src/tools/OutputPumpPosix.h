#pragma once

// Passing a foreground program's output on through pipes on POSIX systems.
// Only the POSIX files of this folder include it.

#include <sys/types.h>

#include <memory>

#include "tools/Deadline.h"
#include "tools/ForegroundRun.h"
#include "tools/LineRelay.h"
#include "tools/ProgramStartPosix.h"

namespace merrow {

/// The program's standard output and error, read through pipes and passed
/// on to this process's own as they come; each line is annotated once it
/// has ended, and the annotation written after it on the same stream.
class OutputPump {
 public:
  /// Opens the pipes; `annotate` must outlive the pump.
  explicit OutputPump(const AnnotateLine& annotate);
  ~OutputPump();
  OutputPump(const OutputPump&) = delete;
  OutputPump& operator=(const OutputPump&) = delete;

  /// The ends the program writes to.
  OutputStreams ChildEnds() const { return {streams_[0].write_fd, streams_[1].write_fd}; }
  /// Once the program has them: only it may hold them, so that they close
  /// when it ends.
  void CloseChildEnds();
  /// errno of the first failure to pass the program's output on to this
  /// process's own; 0 while all of it went on.
  int OutputError() const { return streams_[0].write_error; }
  /// The same for its error output.
  int ErrorOutputError() const { return streams_[1].write_error; }

  /// Passes the output on until both pipes have closed, or the program
  /// `pid` has ended and what waited in the pipes then is passed on (a
  /// process it left behind may hold them open and write on for ever), or
  /// `deadline` has passed: false then.
  bool Pump(pid_t pid, Deadline deadline);

 private:
  struct Stream {
    int read_fd = -1;
    int write_fd = -1;
    int to = -1;
    std::unique_ptr<LineRelay> relay;
    int write_error = 0;  // errno of the first failure to pass bytes on
  };

  static constexpr size_t kReadSize = 64 * 1024;

  /// Writes to the stream's own destination; after a failure nothing more
  /// goes there, and the pipe is still read so that the program goes on.
  static void PassOn(Stream& stream, std::string_view bytes);
  static void CloseChildEnd(Stream& stream);
  /// Reads up to `most` bytes of what the pipe holds; at its end, or on an
  /// error, closes it. How many bytes it read: 0 when none were there.
  static size_t ReadSome(Stream& stream, size_t most);
  /// Passes on what the pipe holds now, and closes it: what a process the
  /// program left behind writes later is not waited for.
  static void Drain(Stream& stream);
  /// Reads the last line, if unended, and closes the pipe.
  static void Close(Stream& stream);

  Stream streams_[2];
};

}  // namespace merrow
