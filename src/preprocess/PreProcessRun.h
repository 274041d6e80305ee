#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Clock.h"
#include "common/LineStreams.h"
#include "common/ProcessingLog.h"
#include "preprocess/CharLiterals.h"
#include "preprocess/ParallelConversion.h"
#include "preprocess/RunState.h"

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

/// The body of a pre-processing run over an opened source: the line loop,
/// `WriteItOut` and the rewriting of the three dialect features.
class PreProcessRun {
 public:
  /// With `threads` workers, the ordinary lines are converted on other
  /// threads while the run goes on; the outputs are the same.
  PreProcessRun(LineSource& source, PreProcessOutputs& outputs, RunState& state, ProcessingLog& log,
                Clock& clock, const ConversionThreads& threads = {});

  /// Reads the source to its end and writes every line where it belongs.
  void Run();

 private:
  void RunLines();
  /// Converts the ordinary lines that the source holds in memory, up to
  /// the first line that is not ordinary or may not be.
  void ConvertBufferedLines();
  /// Converts the first ordinary ones of `lines`, the source's buffered
  /// lines; true when a line that is not ordinary follows them.
  bool ConvertOrdinaryLines(std::string_view lines);
  /// The same, handing them to the threads that convert.
  bool HandOverOrdinaryLines(std::string_view lines);
  /// Handles one ordinary source line.
  void WriteItOut(std::string& line);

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
  void ExternalProcedureHeader(const std::string& upper_line);
  /// Writes the header, moves the body out and returns the closing line;
  /// nothing when the source ended inside the body.
  std::optional<std::string> AssemblerProcedureHeader(const std::string& line,
                                                      const std::string& upper_line);
  /// The inline assembler file, created with its header lines on first need.
  LineSink& InlineAssembler();
  /// Copies body lines up to the one holding "END;", which it returns.
  std::optional<std::string> MoveAssemblerBody(LineSink& inline_asm);

  LineSource& source_;
  PreProcessOutputs& outputs_;
  /// Present when other threads convert the ordinary lines.
  std::unique_ptr<ParallelConversion> parallel_;
  /// Written for almost every line: the outputs' compiler source, or the
  /// parallel conversion in front of it.
  LineSink& compiler_source_;
  RunState& state_;
  ProcessingLog& log_;
  Clock& clock_;
  CharLiteralConverter literals_;
};

}  // namespace merrow
