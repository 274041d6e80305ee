#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// One piece of what a serial terminal shows.
struct SerialPiece {
  enum Kind {
    kText,     // printable characters (codes 32 to 126), in `text`
    kByte,     // one byte that is not printable, shown by its code
    kLineEnd,  // CR, LF or CR LF: the next piece starts a new line
  };
  Kind kind;
  std::string text;    // kText only
  unsigned char byte;  // kByte only

  bool operator==(const SerialPiece&) const = default;
};

/// The bytes a program sends over its serial port, cut into what a terminal
/// shows: runs of printable characters, line ends (CR, LF and CR LF each end
/// a line, whichever the program uses), and every other byte on its own, so
/// that a terminal shows it instead of dropping it. The bytes may come in
/// any pieces: a CR at the end of one and the LF at the start of the next
/// are one line end.
class SerialText {
 public:
  /// The pieces of `bytes`, continuing what came before.
  std::vector<SerialPiece> Take(std::string_view bytes);

  /// "<1B>": how a terminal writes a byte that is not printable.
  static std::string ByteText(unsigned char byte);

 private:
  bool after_cr_ = false;  // the last byte taken was a CR
};

}  // namespace merrow
