#include "postprocess/PostProcessRun.h"

#include "common/TextRules.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

/// Not empty, not indented by a blank, not a comment, and holding a colon.
bool IsLabelLine(const std::string& line) {
  return !line.empty() && line[0] != ' ' && line[0] != ';' && Contains(line, ":");
}

/// A line that ends a procedure's code: a RET instruction outside a comment
/// line ("RETI" counts too).
bool EndsStub(const std::string& line) { return Contains(line, "RET") && !line.starts_with(';'); }

}  // namespace

PostProcessRun::PostProcessRun(PostProcessStreams streams, RunState& state, ProcessingLog& log)
    : compiler_output_(streams.compiler_output),
      string_data_(streams.string_data),
      final_source_(streams.final_source),
      origins_(state.Map.final_source),
      log_(log) {
  if (streams.inline_assembler) inline_assembler_.emplace(*streams.inline_assembler);
  origins_ = {};
  // No list (no pre-processing run yet, or discarded by the last run) is an
  // empty one.
  if (state.ProcNames)
    for (const std::string& name : *state.ProcNames) proc_names_.insert(UpperCase(name));
}

void PostProcessRun::Run() {
  std::string line;
  while (!compiler_output_.AtEnd()) {
    compiler_output_.ReadLine(line);
    if (IsLabelLine(line))
      ProcessLabel(line);
    else if (Contains(line, kRelocateSegmentMarker))
      ProcessIla();
    else if (Contains(line, kEndLine))
      ProcessInclude();
    else
      Write(line, LineOrigin::kCompilerOutput, compiler_output_.LineNumber());
  }
  log_.Append("Finished processing assembler file");
}

void PostProcessRun::ProcessLabel(const std::string& line) {
  std::string label = UpperCase(line.substr(0, line.find(':')));
  if (!proc_names_.contains(label)) {
    Write(line, LineOrigin::kCompilerOutput, compiler_output_.LineNumber());
    return;
  }
  bool stub_ended = false;
  std::string dropped;
  while (!stub_ended && !compiler_output_.AtEnd()) {
    compiler_output_.ReadLine(dropped);
    stub_ended = EndsStub(dropped);
  }
  // Only an output that ran out before the stub's RET is an unexpected end;
  // a RET on the very last line ends the stub properly.
  if (stub_ended)
    log_.Append("Assembler procedure " + label + " processed");
  else
    log_.Append("Unexpected EOF, Assembler external procedure " + label);
}

void PostProcessRun::ProcessIla() {
  if (inline_assembler_) CopyRest(*inline_assembler_, LineOrigin::kInlineAssembler);
}

void PostProcessRun::ProcessInclude() {
  saw_end_line_ = true;
  const std::uint32_t end_line = compiler_output_.LineNumber();
  CopyRest(string_data_, LineOrigin::kStringData);
  Write(kEndLine, LineOrigin::kCompilerOutput, end_line);
}

void PostProcessRun::CopyRest(CountedLineSource& from, LineOrigin::File file) {
  std::string line;
  while (!from.AtEnd()) {
    from.ReadLine(line);
    Write(line, file, from.LineNumber());
  }
}

void PostProcessRun::Write(std::string_view text, LineOrigin::File file, std::uint32_t line) {
  final_source_.WriteLine(text);
  origins_.Add({file, line});
}

}  // namespace merrow
