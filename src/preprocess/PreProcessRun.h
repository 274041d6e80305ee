#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/Clock.h"
#include "common/LineStreams.h"
#include "common/ProcessingLog.h"
#include "preprocess/CharLiterals.h"
#include "preprocess/SourceLine.h"
#include "project/LineMap.h"
#include "project/RunState.h"

namespace merrow {

/// Where a run writes: the compiler source and string data, created before
/// the run starts, and the inline assembler file, created on first need.
class PreProcessOutputs {
 public:
  virtual ~PreProcessOutputs() = default;
  virtual LineSink& CompilerSource() = 0;
  virtual LineSink& StringData() = 0;
  /// Creates the inline assembler file empty; called at most once a run.
  virtual LineSink& CreateInlineAssembler() = 0;
  /// The inline assembler file, once created.
  virtual LineSink& InlineAssembler() = 0;
};

/// An output of the run and where its lines came from.
struct TracedOutput {
  LineSink& sink;
  LineOrigins& origins;

  void Write(std::string_view line, LineOrigin origin) {
    sink.WriteLine(line);
    origins.Add(origin);
  }
};

/// The body of a pre-processing run over an opened source: the line loop,
/// `WriteItOut` and the rewriting of the three dialect features. Each line
/// written is recorded in the state's line map.
class PreProcessRun {
 public:
  PreProcessRun(LineSource& source, PreProcessOutputs& outputs, RunState& state, ProcessingLog& log,
                Clock& clock);

  /// Reads the source to its end and writes every line where it belongs.
  void Run();

 private:
  /// Handles one source line that does not open the string section.
  void WriteItOut(std::string& line, SourceLine kind);

  // String section.
  void ProcessStrings();
  std::uint64_t GetStartAddr(const std::string& line);
  void WriteStringHeaders();
  void ProcessDeclaration(std::string_view line);
  void WriteStringSummary();
  /// Reads the next source line into `line`; returns it trimmed, as a view
  /// into `line`.
  std::string_view ReadTrimmed(std::string& line);

  // Procedure directives.
  void AddProcName(const std::string& name);
  void ExternalProcedureHeader(const std::string& line);
  /// Writes the header, moves the body out and returns the closing line;
  /// nothing when the source ended inside the body.
  std::optional<std::string> AssemblerProcedureHeader(const std::string& line);
  /// The inline assembler file, created with its header lines on first need.
  TracedOutput InlineAssembler();
  /// Copies body lines up to the one that closes the body, which it returns.
  std::optional<std::string> MoveAssemblerBody(TracedOutput& inline_asm);

  /// The line read last, as the origin of what is written for it.
  LineOrigin FromSource() const { return {LineOrigin::kSource, source_.LineNumber()}; }
  static constexpr LineOrigin kGenerated{};

  CountedLineSource source_;
  PreProcessOutputs& outputs_;
  TracedOutput compiler_source_;
  TracedOutput string_data_;
  RunState& state_;
  ProcessingLog& log_;
  Clock& clock_;
  CharLiteralConverter literals_;

  /// The working values of the run's string section.
  struct StringLayout {
    std::uint64_t StartAddr = 0;  // address of the first string
    std::uint64_t NextAddr = 0;   // where the next string goes
    std::uint64_t StringCount = 0;
  } strings_;
};

}  // namespace merrow
