/*
 * Handles procedure headers marked external or assembler, recording each procedure's name in
 * state_.ProcNames. For an assembler procedure the name also becomes a label in the inline
 * assembler output, and the body lines follow it there while the compiler source keeps them as
 * comments. The line that closes the body is not written here but returned, so the caller must
 * still deal with it.
 */
#include "common/TextRules.h"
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
  // Taken before the body is read, because FromSource() follows the reading position; the
  // end-of-file error below can then still point at the header.
  const LineOrigin header = FromSource();
  TracedOutput inline_asm = InlineAssembler();
  compiler_source_.Write(line, header);
  std::string label = ProcedureName(line);
  AddProcName(label);
  label += ':';
  inline_asm.Write(label, header);
  log_.Append("Assembler procedure " + label + " processed.");

  std::optional<std::string> closing = MoveAssemblerBody(inline_asm);
  inline_asm.Write(";", kGenerated);
  if (!closing)
    log_.AppendError("Error - End of file inside assembler procedure " + label, header.line);
  else if (CodeBeforeEnd(*closing))
    // The rule keeps the closing line whole for the compiler; said, so that
    // the lost instruction is seen. A warning does not fail the run.
    log_.Append("Warning - text before END; on the line that closes assembler procedure " +
                label.substr(0, label.size() - 1) +
                " goes to the compiler, not the assembler: " + std::string(Trim(*closing)));
  return closing;
}

TracedOutput PreProcessRun::InlineAssembler() {
  // The file header is written once per run; later procedures carry on in the same output.
  if (state_.IlaMade) return {outputs_.InlineAssembler(), state_.Map.inline_assembler};
  TracedOutput inline_asm{outputs_.CreateInlineAssembler(), state_.Map.inline_assembler};
  inline_asm.Write(";", kGenerated);
  inline_asm.Write(
      "; Inline assembler generated on " + clock_.DateText() + " at " + clock_.TimeText(),
      kGenerated);
  inline_asm.Write(";", kGenerated);
  state_.IlaMade = true;
  return inline_asm;
}

std::optional<std::string> PreProcessRun::MoveAssemblerBody(TracedOutput& inline_asm) {
  std::string line;
  std::string hidden;  // the line as a comment, for the compiler
  while (!source_.AtEnd()) {
    source_.ReadLine(line);
    switch (KindOfBodyLine(line)) {
      case BodyLine::kEnd:
        return line;
      case BodyLine::kBegin:
        compiler_source_.Write(line, FromSource());
        break;
      case BodyLine::kAssembler:
        // The compiler sees a body line such as NOP as { NOP }, so its source keeps a line for
        // each one moved.
        hidden.assign("{ ").append(line).append(" }");
        compiler_source_.Write(hidden, FromSource());
        inline_asm.Write(line, FromSource());
        break;
    }
  }
  // The source ended before a closing line; the caller logs this as an error.
  return std::nullopt;
}

}  // namespace merrow
