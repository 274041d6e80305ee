#include "preprocess/PreProcessRun.h"

#include <utility>

#include "common/TextRules.h"

namespace merrow {

PreProcessRun::PreProcessRun(LineSource& source, PreProcessOutputs& outputs, RunState& state,
                             ProcessingLog& log, Clock& clock)
    : source_(source), outputs_(outputs), state_(state), log_(log), clock_(clock) {}

void PreProcessRun::Run() {
  state_.StringsDone = false;
  state_.IlaMade = false;
  std::string line;
  while (!source_.AtEnd()) {
    source_.ReadLine(line);
    if (!state_.StringsDone && Contains(line, "Strings"))
      ProcessStrings();
    else
      WriteItOut(std::move(line));
  }
}

void PreProcessRun::WriteItOut(std::string line) {
  std::string upper = UpperCase(line);
  if (Contains(upper, "{*EXTERNAL}"))
    ExternalProcedureHeader(upper);
  else if (Contains(upper, "{*ASSEMBLER}"))
    line = AssemblerProcedureHeader(line, upper);
  else
    literals_.ConvertCharLiterals(line);
  outputs_.CompilerSource().WriteLine(line);
}

}  // namespace merrow
