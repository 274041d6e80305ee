#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace merrow {

/// Where one line of a generated file came from: a line of another file,
/// or of none (a header comment, a label the system made).
struct LineOrigin {
  enum File : std::uint8_t {
    kNone,
    kSource,           // the project's .p80
    kCompilerOutput,   // the compiler's .a51
    kInlineAssembler,  // the .ila
    kStringData,       // the .asi
  };
  File file = kNone;
  std::uint32_t line = 0;  // from 1; 0 with kNone

  bool operator==(const LineOrigin&) const = default;
};

/// The origins of the lines of one generated file, in order. Kept as runs
/// of lines whose origins follow one another (line n + 1 of the file from
/// line m + 1 of the same file), so that a file copied line for line costs
/// a few bytes, however long it is.
class LineOrigins {
 public:
  /// Records where the file's next line came from.
  void Add(LineOrigin origin);
  /// Where line `line` (from 1) came from; kNone past the end.
  LineOrigin At(std::size_t line) const;
  /// How many lines were recorded.
  std::size_t Lines() const { return lines_; }

 private:
  struct Run {
    std::size_t first = 0;  // the run's first line of the file, from 1
    LineOrigin origin;      // that line's origin; the others follow it
  };
  std::vector<Run> runs_;
  std::size_t lines_ = 0;
};

/// Which line of the project's source each line the runs wrote traces to:
/// pre-processing fills the compiler source, string data and inline
/// assembler; post-processing the final source, whose lines come from the
/// compiler output (the compiler's own code, which traces to nothing), the
/// inline assembler and the string data.
struct LineMap {
  LineOrigins compiler_source;   // .p51, to the source
  LineOrigins string_data;       // .asi, to the source
  LineOrigins inline_assembler;  // .ila, to the source
  LineOrigins final_source;      // .a80, to the .a51, .ila and .asi

  /// The source line (from 1) that line `line` of the generated file with
  /// `extension` traces to; nothing when it traces to none.
  std::optional<std::uint32_t> SourceLine(std::string_view extension, std::size_t line) const;
};

}  // namespace merrow
