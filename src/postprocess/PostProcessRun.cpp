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

PostProcessRun::PostProcessRun(PostProcessStreams streams, const RunState& state,
                               ProcessingLog& log)
    : streams_(streams), log_(log) {
  // No list (no pre-processing run yet, or discarded by the last run) is an
  // empty one.
  if (state.ProcNames)
    for (const std::string& name : *state.ProcNames) proc_names_.insert(UpperCase(name));
}

void PostProcessRun::Run() {
  LineSource& compiler_output = streams_.compiler_output;
  std::string line;
  while (!compiler_output.AtEnd()) {
    compiler_output.ReadLine(line);
    if (IsLabelLine(line))
      ProcessLabel(line);
    else if (Contains(line, kRelocateSegmentMarker))
      ProcessIla();
    else if (Contains(line, kEndLine))
      ProcessInclude();
    else
      streams_.final_source.WriteLine(line);
  }
  log_.Append("Finished processing assembler file");
}

void PostProcessRun::ProcessLabel(const std::string& line) {
  std::string label = UpperCase(line.substr(0, line.find(':')));
  if (!proc_names_.contains(label)) {
    streams_.final_source.WriteLine(line);
    return;
  }
  LineSource& compiler_output = streams_.compiler_output;
  bool stub_ended = false;
  std::string dropped;
  while (!stub_ended && !compiler_output.AtEnd()) {
    compiler_output.ReadLine(dropped);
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
  if (streams_.inline_assembler) CopyRest(*streams_.inline_assembler);
}

void PostProcessRun::ProcessInclude() {
  saw_end_line_ = true;
  CopyRest(streams_.string_data);
  streams_.final_source.WriteLine(kEndLine);
}

void PostProcessRun::CopyRest(LineSource& from) {
  std::string line;
  while (!from.AtEnd()) {
    from.ReadLine(line);
    streams_.final_source.WriteLine(line);
  }
}

}  // namespace merrow
