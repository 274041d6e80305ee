#include "preprocess/PreProcessRun.h"

#include "common/ByteScan.h"
#include "common/TextRules.h"

namespace merrow {
namespace {

constexpr std::string_view kExternalMark = "{*EXTERNAL}";
constexpr std::string_view kAssemblerMark = "{*ASSEMBLER}";

enum class Directive { kNone, kExternal, kAssembler };

/// How much text is converted at a time, so that the room reserved for its
/// output stays well within the writer's buffer.
constexpr size_t kConvertAtOnce = 64 * 1024;

/// The whole lines at the start of `lines` that make up to `size` bytes; all
/// of the first line when it is longer.
std::string_view FirstLines(std::string_view lines, size_t size) {
  if (lines.size() <= size) return lines;
  size_t end = size;
  while (end > 0 && lines[end - 1] != '\n' && lines[end - 1] != '\r') --end;
  if (end == 0) end = FindFirstOf(lines, size, '\r', '\n', '\n') + 1;
  if (lines[end - 1] == '\r' && end < lines.size() && lines[end] == '\n') ++end;
  return lines.substr(0, end);
}

/// Which directive mark the upper-cased line holds; a line with both marks
/// is an external procedure's header. Both marks begin with "{*", so one
/// search for that pair passes over the many lines that hold neither.
Directive FindDirective(std::string_view line) {
  bool assembler = false;
  for (size_t at = FindByte(line, 0, '{'); at < line.size(); at = FindByte(line, at + 1, '{')) {
    if (at + 1 == line.size() || line[at + 1] != '*') continue;
    std::string_view rest = line.substr(at);
    if (StartsWithUpperCased(rest, kExternalMark)) return Directive::kExternal;
    assembler = assembler || StartsWithUpperCased(rest, kAssemblerMark);
  }
  return assembler ? Directive::kAssembler : Directive::kNone;
}

}  // namespace

PreProcessRun::PreProcessRun(LineSource& source, PreProcessOutputs& outputs, RunState& state,
                             ProcessingLog& log, Clock& clock, const ConversionThreads& threads)
    : source_(source),
      outputs_(outputs),
      parallel_(threads.workers == 0
                    ? nullptr
                    : std::make_unique<ParallelConversion>(outputs.CompilerSource(), threads)),
      compiler_source_(parallel_ ? *parallel_ : outputs.CompilerSource()),
      state_(state),
      log_(log),
      clock_(clock) {}

void PreProcessRun::Run() {
  if (!parallel_) return RunLines();
  try {
    RunLines();
  } catch (...) {
    // What the run wrote before it failed is written, as without threads.
    try {
      parallel_->Finish();
    } catch (...) {
    }
    throw;
  }
  parallel_->Finish();
}

void PreProcessRun::RunLines() {
  state_.StringsDone = false;
  state_.IlaMade = false;
  std::string line;
  while (!source_.AtEnd()) {
    ConvertBufferedLines();
    if (source_.AtEnd()) break;
    source_.ReadLine(line);
    if (!state_.StringsDone && Contains(line, "Strings"))
      ProcessStrings();
    else
      WriteItOut(line);
  }
}

void PreProcessRun::ConvertBufferedLines() {
  static_assert(LineSource::kReadPast >= CharLiteralConverter::kReadPast);
  for (;;) {
    std::string_view lines = FirstLines(source_.BufferedLines(), kConvertAtOnce);
    if (lines.empty()) return;
    if (parallel_ ? HandOverOrdinaryLines(lines) : ConvertOrdinaryLines(lines)) return;
  }
}

bool PreProcessRun::ConvertOrdinaryLines(std::string_view lines) {
  char* room = compiler_source_.ReserveText(CharLiteralConverter::OutputRoom(lines.size()));
  CharLiteralConverter::Converted converted =
      literals_.ConvertLines(lines, !state_.StringsDone, room);
  compiler_source_.CommitText(converted.written);
  source_.SkipBuffered(converted.taken);
  return converted.stopped;
}

bool PreProcessRun::HandOverOrdinaryLines(std::string_view lines) {
  const bool find_strings = !state_.StringsDone;
  size_t ordinary = source_.MarksBytes() ? CharLiteralConverter::OrdinaryLines(
                                               lines, source_.BufferedMarks(), find_strings)
                                         : literals_.OrdinaryLines(lines, find_strings);
  if (ordinary > 0) parallel_->Convert(lines.substr(0, ordinary), source_.KeepBuffered());
  source_.SkipBuffered(ordinary);
  return ordinary < lines.size();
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
      if (parallel_) return parallel_->ConvertLine(line);
      literals_.ConvertCharLiterals(line);
      break;
  }
  compiler_source_.WriteLine(line);
}

}  // namespace merrow
