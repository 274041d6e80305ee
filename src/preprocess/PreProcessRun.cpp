#include "preprocess/PreProcessRun.h"

#include "common/ByteScan.h"
#include "common/TextRules.h"

namespace merrow {
namespace {

constexpr std::string_view kExternalMark = "{*EXTERNAL}";
constexpr std::string_view kAssemblerMark = "{*ASSEMBLER}";

enum class Directive { kNone, kExternal, kAssembler };

/// True when `text`, upper-cased, begins with `mark`.
bool StartsWithMark(std::string_view text, std::string_view mark) {
  return text.size() >= mark.size() && UpperCase(text.substr(0, mark.size())) == mark;
}

/// Which directive mark the upper-cased line holds; a line with both marks
/// is an external procedure's header. Both marks begin with "{*", so one
/// search for that pair passes over the many lines that hold neither.
Directive FindDirective(std::string_view line) {
  bool assembler = false;
  for (size_t at = FindByte(line, 0, '{'); at < line.size(); at = FindByte(line, at + 1, '{')) {
    if (at + 1 == line.size() || line[at + 1] != '*') continue;
    std::string_view rest = line.substr(at);
    if (StartsWithMark(rest, kExternalMark)) return Directive::kExternal;
    assembler = assembler || StartsWithMark(rest, kAssemblerMark);
  }
  return assembler ? Directive::kAssembler : Directive::kNone;
}

}  // namespace

PreProcessRun::PreProcessRun(LineSource& source, PreProcessOutputs& outputs, RunState& state,
                             ProcessingLog& log, Clock& clock)
    : source_(source),
      outputs_(outputs),
      compiler_source_(outputs.CompilerSource()),
      state_(state),
      log_(log),
      clock_(clock) {}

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
  // Most lines hold no mark; only those that do are upper-cased.
  switch (FindDirective(line)) {
    case Directive::kExternal:
      ExternalProcedureHeader(UpperCase(line));
      break;
    case Directive::kAssembler: {
      std::optional<std::string> closing = AssemblerProcedureHeader(line, UpperCase(line));
      if (!closing) return;  // the source ended inside the body
      line = std::move(*closing);
      break;
    }
    case Directive::kNone:
      literals_.ConvertCharLiterals(line);
      break;
  }
  compiler_source_.WriteLine(line);
}

}  // namespace merrow
