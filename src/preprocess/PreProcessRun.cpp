#include "preprocess/PreProcessRun.h"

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
      WriteItOut(line);
  }
}

void PreProcessRun::WriteItOut(std::string& line) {
  const std::string& upper = UpperCased(line);
  if (Contains(upper, "{*EXTERNAL}")) {
    ExternalProcedureHeader(upper);
  } else if (Contains(upper, "{*ASSEMBLER}")) {
    std::optional<std::string> closing = AssemblerProcedureHeader(line, upper);
    if (!closing) return;  // the source ended inside the body
    line = std::move(*closing);
  } else {
    literals_.ConvertCharLiterals(line);
  }
  outputs_.CompilerSource().WriteLine(line);
}

const std::string& PreProcessRun::UpperCased(std::string_view line) {
  upper_.assign(line);
  for (char& c : upper_)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper_;
}

}  // namespace merrow
