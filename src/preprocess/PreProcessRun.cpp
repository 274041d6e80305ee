/*
 * Classifies each source line, then hands control to the string section or rewrites the line for
 * its kind and writes it with its origin. Ordinary lines share one converter, so an open comment
 * carries over.
 */
#include "preprocess/PreProcessRun.h"

namespace merrow {

PreProcessRun::PreProcessRun(LineSource& source, PreProcessOutputs& outputs, RunState& state,
                             ProcessingLog& log, Clock& clock)
    : source_(source),
      outputs_(outputs),
      compiler_source_{outputs.CompilerSource(), state.Map.compiler_source},
      string_data_{outputs.StringData(), state.Map.string_data},
      state_(state),
      log_(log),
      clock_(clock) {}

void PreProcessRun::Run() {
  state_.StringsDone = false;
  state_.IlaMade = false;
  // Cleared in place, because both traced outputs hold references into this map.
  state_.Map = {};
  state_.StringsStart = state_.StringsEnd = 0;
  std::string line;
  while (!source_.AtEnd()) {
    source_.ReadLine(line);
    SourceLine kind = KindOfLine(line, state_.StringsDone);
    if (kind == SourceLine::kStringsOpener)
      ProcessStrings();
    else
      WriteItOut(line, kind);
  }
}

void PreProcessRun::WriteItOut(std::string& line, SourceLine kind) {
  switch (kind) {
    case SourceLine::kExternalHeader:
      ExternalProcedureHeader(line);
      break;
    case SourceLine::kAssemblerHeader: {
      std::optional<std::string> closing = AssemblerProcedureHeader(line);
      if (!closing) return;  // the source ended inside the body
      // The closing line takes the header's place here and skips literal conversion.
      line = std::move(*closing);
      break;
    }
    case SourceLine::kStringsOpener:  // taken by the run loop, never handed here
    case SourceLine::kOrdinary:
      literals_.ConvertCharLiterals(line);
      break;
  }
  // The origin is read after the handlers, so a closing line carries its own number, not its
  // header's.
  compiler_source_.Write(line, FromSource());
}

}  // namespace merrow
