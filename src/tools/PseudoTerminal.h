#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace merrow {

/// A pseudo-terminal held by this process, for a program that talks to a
/// terminal it opens by name (the simulator's console and serial port): this
/// side reads and writes the controller end, the program opens Path(). The
/// terminal passes bytes unchanged both ways (no echo, no line editing, no
/// line-end translation, no signal keys), and only its owner may open it,
/// unlike a listening socket. Closed, with the controller end, when
/// destroyed.
class PseudoTerminal {
 public:
  /// Opens a new pseudo-terminal; raises a Failure naming why it could not.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  /// The terminal end's file name, for the program to open.
  const std::string& Path() const { return path_; }
  /// The controller end's descriptor, non-blocking, for waiting on it.
  int Descriptor() const { return controller_; }

  /// Reads what the program has written so far, at most `size` bytes:
  /// empty when nothing waits. This side holds the terminal end open as
  /// long as it lives (so that bytes written before the program opens it
  /// wait for it, and the raw mode stays), so the program's end shows as
  /// the end of its process, not here.
  std::string Read(std::size_t size = 4096);
  /// Writes as much of `bytes` as the terminal takes now; returns how many
  /// it took.
  std::size_t Write(std::string_view bytes);

 private:
  int controller_ = -1;
  int terminal_ = -1;  // this side's hold on the terminal end
  std::string path_;
};

}  // namespace merrow
