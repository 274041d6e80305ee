#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/AssemblerListing.h"
#include "project/LineMap.h"

namespace merrow {

/// The files whose lines a code address is shown at: the user's source,
/// where the line map traces the code to it; else the compiler's output,
/// for the compiler's own code; else the final source the assembler took.
enum class PlaceFile : std::uint8_t { kSource, kCompilerOutput, kFinalSource };

/// The extension of a place file ("p80", "a51", "a80").
std::string_view PlaceExtension(PlaceFile file);
/// The place file with `extension`, matched without regard to case.
std::optional<PlaceFile> PlaceFileOf(std::string_view extension);

/// A line of one of the place files.
struct LinePlace {
  PlaceFile file = PlaceFile::kFinalSource;
  std::uint32_t line = 0;  // from 1

  auto operator<=>(const LinePlace&) const = default;
};

/// A procedure's code: the label that starts it, and where.
struct CodeProcedure {
  /// The label as the final source writes it, upper-cased ("SENDBYTE").
  std::string name;
  /// Its first instruction.
  std::uint16_t entry = 0;
};

/// What the line table says of one code address.
struct CodePlace {
  LinePlace line;
  /// The procedure whose code holds it; nothing before the first label of
  /// a procedure (the reset vector's jump).
  const CodeProcedure* procedure = nullptr;
  /// The first address of the instruction (or data line) that holds it.
  std::uint16_t start = 0;
};

/// The lines where procedures begin, each with its name, as the loader
/// found them: in the final source, the label lines of the procedures; in
/// the user's source, the procedure and function headers.
struct ProcedureLines {
  std::vector<std::pair<std::uint32_t, std::string>> final_source;
  std::vector<std::uint32_t> source;
};

/// Each code address of the built program to the line it was written at,
/// and each line of the place files to its code: from the assembler's
/// listing (address to a line of the final source) and the line map (a
/// final source line to the compiler output, the inline assembler and so
/// the user's source). String data is no code: its addresses have no
/// place and its lines no addresses.
class LineTable {
 public:
  LineTable() = default;
  /// From the listing's code, the line map of the runs that wrote the final
  /// source, and where the procedures begin.
  LineTable(const std::vector<ListedCode>& listing, const LineMap& map,
            const ProcedureLines& procedures);

  /// The place of the code at `address`; nothing where no line of code is.
  std::optional<CodePlace> PlaceOf(std::uint16_t address) const;
  /// The first addresses of the instructions written at `line`, in the
  /// listing's order; empty for a line without code.
  std::span<const std::uint16_t> AddressesOf(LinePlace line) const;
  /// `line` when it has code; else the next line of the same file with
  /// code, when no procedure begins between the two (a header or label at
  /// `line` itself belongs to what follows it). Nothing otherwise.
  std::optional<LinePlace> LineWithCodeFrom(LinePlace line) const;
  /// Every line of `file` that has code, in order.
  std::vector<std::uint32_t> LinesWithCode(PlaceFile file) const;

  /// An instruction (or data line) of a procedure: where it begins and the
  /// line it was written at.
  struct Instruction {
    std::uint16_t address;
    LinePlace line;
  };
  /// The instructions of `procedure`, in address order.
  std::vector<Instruction> InstructionsOf(const CodeProcedure& procedure) const;

  /// The procedures, in the listing's order.
  const std::vector<CodeProcedure>& Procedures() const { return procedures_; }
  /// The procedure named `name` (without regard to case); nothing when none is.
  const CodeProcedure* FindProcedure(std::string_view name) const;

 private:
  struct Code {
    std::uint16_t address;
    std::uint32_t size;
    LinePlace line;
    int procedure;  // an index into procedures_, -1 before the first
  };

  std::vector<Code> code_;  // by address
  std::vector<CodeProcedure> procedures_;
  std::map<LinePlace, std::vector<std::uint16_t>> addresses_;
  /// The lines where procedures begin, for each place file.
  std::map<PlaceFile, std::vector<std::uint32_t>> procedure_lines_;
};

}  // namespace merrow
