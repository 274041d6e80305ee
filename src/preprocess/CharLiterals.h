#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// Rewrites the one-character literals of ordinary source lines as numeric
/// constants, keeping the character visible in a comment beside each:
/// 'A' becomes "$41 {" + grave + "A" + acute + "}", and '}' becomes "$7D".
///
/// A line is read as Pascal reads it, left to right: string literals run to
/// the next quote that is not doubled (or to the end of the line), "{"
/// comments to the next "}", "(*" comments to the next "*)". Only a literal
/// holding exactly one character with a code from 14 to 127 is rewritten;
/// longer and empty literals and everything inside comments stay as they are.
/// A comment still open at the end of a line goes on in the next converted
/// line, so one converter serves a whole run.
class CharLiteralConverter {
 public:
  /// Which instructions ConvertLines uses: the widest the processor has, or
  /// those every processor of its kind has (to check the one by the other).
  enum class Instructions { kWidest, kBaseline };

  /// What is open at a point of the text.
  enum class State { kCode, kLiteral, kBraceComment, kParenComment };

  explicit CharLiteralConverter(Instructions instructions = Instructions::kWidest)
      : instructions_(instructions) {}

  /// How many bytes a caller must let the converter read past the text it
  /// hands to ConvertLines.
  static constexpr size_t kReadPast = 72;

  /// The output room ConvertLines needs for `size` bytes of text: a
  /// three-byte literal grows to nine bytes at most, and short runs are
  /// copied 32 bytes at a time.
  static constexpr size_t OutputRoom(size_t size) { return 3 * size + 64; }

  /// Rewrites one line in place; the cost is linear in its length. Every
  /// byte of the line is part of it, line-end bytes included.
  void ConvertCharLiterals(std::string& line);

  struct Converted {
    size_t taken = 0;    // bytes of the text converted, whole lines
    size_t written = 0;  // bytes written to the output
    /// True when the conversion stopped at a line that is not ordinary: one
    /// holding "{*" (a directive's mark, perhaps), the byte 0x1A that ends
    /// the file, or, while `find_strings` is set, "Strings" (a string
    /// section's opener). That line begins at `taken` and is left as it is.
    bool stopped = false;
  };

  /// Converts whole lines of text as they stand in a file, each ending in
  /// CR, LF or CR LF, and writes them to `out` with every line ending in
  /// CR LF. `text` must end with a line end that is not the CR of a CR LF
  /// split off, and `kReadPast` bytes after it must be readable; what they
  /// hold makes no difference. `out` needs OutputRoom(text.size()) bytes.
  Converted ConvertLines(std::string_view text, bool find_strings, char* out);

  /// How many bytes of `text` ConvertLines would take: the whole lines up to
  /// the first one it would stop at, or all of them. The same conditions on
  /// `text` hold; nothing is converted and the state does not change.
  size_t OrdinaryLines(std::string_view text, bool find_strings) const;

  /// Adds to `marks` the bytes of `text` that may make their line one that
  /// ConvertLines stops at: the starts of "{*" and "St", and 0x1A. A marker
  /// for a source that reads ahead, so that the lines are scanned while
  /// they are fresh; the same conditions on `text` hold.
  static void MarkStops(std::string_view text, std::vector<const char*>& marks);
  /// OrdinaryLines for a text whose bytes MarkStops has marked: `marks`
  /// holds those from the start of the text on, and maybe more past it.
  static size_t OrdinaryLines(std::string_view text, std::span<const char* const> marks,
                              bool find_strings);

  /// True while a "{" comment is open at the end of the last line.
  bool InBraceComment() const { return state_ == State::kBraceComment; }
  /// True while a "(*" comment is open at the end of the last line.
  bool InParenComment() const { return state_ == State::kParenComment; }

  /// What is open where the next line begins: never kLiteral.
  State state() const { return state_; }
  /// Goes on as if the last line had ended with `state` open (not kLiteral):
  /// to convert a text from the middle of a longer one.
  void ContinueIn(State state) { state_ = state; }

 private:
  Instructions instructions_;
  /// What is open where the next line begins; never kLiteral between lines.
  State state_ = State::kCode;
  /// Room for the converted form of a single line, kept so that most lines
  /// need no allocation.
  std::unique_ptr<char[]> converted_;
};

/// The grave accent that replaces the opening quote of a converted literal.
inline constexpr char kGraveAccent = '\x60';
/// The acute accent (Latin-1 0xB4) that replaces the closing quote.
inline constexpr char kAcuteAccent = '\xB4';

}  // namespace merrow
