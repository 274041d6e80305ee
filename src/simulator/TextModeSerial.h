#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrow {

// s51.exe, as built for Windows, opens its serial files in the C library's
// text mode: what the program sends is written with each LF as CR LF, and
// what it is to receive is read with each CR LF as LF and ends at the first
// 0x1A byte. These undo that exactly, for every byte but 0x1A on input.

/// The serial input file's bytes for `input`: each LF after a CR, so that
/// the text-mode reading gives back `input` exactly (a CR LF read as LF, a
/// CR without an LF after it as it is). Meant for input without a 0x1A
/// byte (TextModeInputEnd).
std::string TextModeSerialInput(std::string_view input);

/// Where the text-mode reading would end `input`: the offset of its first
/// 0x1A byte, which no program can receive through s51.exe's serial file;
/// nothing when it has none.
std::optional<size_t> TextModeInputEnd(std::string_view input);

/// The bytes the program sent, from the serial output file's bytes as they
/// come, in any pieces: each CR LF back to the LF the text-mode writing made
/// of it. Every LF in the file follows a CR of that writing's, so the rest
/// is the program's own. A CR at the end of a piece waits for the next.
class TextModeSerialOutput {
 public:
  /// The program's bytes up to the end of `file_bytes`, continuing what
  /// came before.
  std::string Take(std::string_view file_bytes);
  /// The CR that waited at the file's end, once the file is complete.
  std::string Finish();

 private:
  bool cr_waiting_ = false;
};

}  // namespace merrow
