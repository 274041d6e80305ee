#include "preprocess/AssemblerBody.h"
#include "preprocess/PreProcessRun.h"
#include "preprocess/ProcedureName.h"

namespace merrow {

void PreProcessRun::AddProcName(const std::string& name) {
  if (!state_.ProcNames) state_.ProcNames.emplace();
  state_.ProcNames->push_back(name);
}

void PreProcessRun::ExternalProcedureHeader(const std::string& line) {
  std::string name = ProcedureName(line);
  AddProcName(name);
  log_.Append("External procedure " + name + " processed.");
}

std::optional<std::string> PreProcessRun::AssemblerProcedureHeader(const std::string& line) {
  LineSink& inline_asm = InlineAssembler();
  compiler_source_.WriteLine(line);
  std::string label = ProcedureName(line);
  AddProcName(label);
  label += ':';
  inline_asm.WriteLine(label);
  log_.Append("Assembler procedure " + label + " processed.");

  std::optional<std::string> closing = MoveAssemblerBody(inline_asm);
  inline_asm.WriteLine(";");
  if (!closing) log_.Append("Error - End of file inside assembler procedure " + label);
  return closing;
}

LineSink& PreProcessRun::InlineAssembler() {
  if (state_.IlaMade) return outputs_.InlineAssembler();
  LineSink& inline_asm = outputs_.CreateInlineAssembler();
  inline_asm.WriteLine(";");
  inline_asm.WriteLine("; Inline assembler generated on " + clock_.DateText() + " at " +
                       clock_.TimeText());
  inline_asm.WriteLine(";");
  state_.IlaMade = true;
  return inline_asm;
}

std::optional<std::string> PreProcessRun::MoveAssemblerBody(LineSink& inline_asm) {
  std::string line;
  std::string hidden;  // the line as a comment, for the compiler
  while (!source_.AtEnd()) {
    source_.ReadLine(line);
    switch (KindOfBodyLine(line)) {
      case BodyLine::kEnd:
        return line;
      case BodyLine::kBegin:
        compiler_source_.WriteLine(line);
        break;
      case BodyLine::kAssembler:
        hidden.assign("{ ").append(line).append(" }");
        compiler_source_.WriteLine(hidden);
        inline_asm.WriteLine(line);
        break;
    }
  }
  return std::nullopt;
}

}  // namespace merrow
