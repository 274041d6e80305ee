#pragma once

#include <optional>
#include <string_view>

namespace merrow {

/// What a line inside an assembler procedure's body is to the run.
enum class BodyLine {
  /// Moved to the inline assembler file, and kept as a comment for the compiler.
  kAssembler,
  /// Begins with the word BEGIN: goes to the compiler source only.
  kBegin,
  /// Holds "END;" with END a word of its own: closes the body.
  kEnd,
};

/// The rule for the lines of an assembler procedure's body, in any case:
/// "END;" closes it where no letter, digit or "_" stands before the END
/// ("  RET END;", "; END; done" close; "LCALL SEND;" does not), and a line
/// whose first word, after characters with codes 0 to 32, is BEGIN is the
/// compiler's ("BEGINLOOP: NOP" and "MOV A,#0 ; begin loop" are not).
BodyLine KindOfBodyLine(std::string_view line);

/// For a line that closes a body: the instruction that stands before its
/// END, which the whole line takes to the compiler, so that the assembler
/// never sees it ("  RET END;" gives "RET"). Nothing when only blanks or
/// an assembler comment stand there ("END;", "; END; done").
std::optional<std::string_view> CodeBeforeEnd(std::string_view line);

}  // namespace merrow
