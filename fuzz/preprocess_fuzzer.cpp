// The whole pre-processing run on an arbitrary source: once over lines in
// memory, where the shape of the output is checked, and once through the
// project's files, which must hold the same lines; the scan that rebuilds
// the run state for a later post-processing run must find what the run found.

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/Clock.h"
#include "common/Failure.h"
#include "common/ProcessingLog.h"
#include "preprocess/CharLiterals.h"
#include "preprocess/PreProcess.h"
#include "preprocess/PreProcessRun.h"
#include "support/LineLists.h"
#include "support/MemoryOutputs.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"
#include "support/Unconverted.h"

namespace {

using merrow::fuzz::Check;
using merrow::test::MemoryOutputs;
using Lines = std::vector<std::string>;

struct Outcome {
  MemoryOutputs outputs;
  merrow::RunState state;
  std::optional<std::string> failure;
};

bool IsIdentifier(const std::string& name) {
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool HasDirectiveMark(const std::string& line) { return line.find("{*") != std::string::npos; }

void CheckShape(const Lines& source, const Outcome& run) {
  const Lines& compiled = run.outputs.compiler_source.lines;
  bool any_strings = false;
  bool any_mark = false;
  for (const std::string& line : source) {
    any_strings = any_strings || line.find("Strings") != std::string::npos;
    any_mark = any_mark || HasDirectiveMark(line);
  }
  if (run.failure)
    Check(run.failure->ends_with("' is not a valid integer value") ||
              run.failure->ends_with("' is not a valid start address"),
          "only the start address can fail a run in memory");
  // Every source line gives at most one line; only the string section
  // consumes lines without a line of their own.
  Check(compiled.size() <= source.size(), "no more compiler lines than source lines");
  if (!any_strings && !run.failure)
    Check(compiled.size() == source.size(), "without a string section, line for line");
  if (!any_strings && !any_mark) {
    for (size_t i = 0; i < source.size(); ++i)
      if (source[i].find('$') == std::string::npos)
        Check(merrow::test::Unconverted(compiled[i]) == source[i],
              "an ordinary line minus its conversions is its source line");
  }
  Check(run.state.IlaMade == run.outputs.inline_asm.has_value(), "IlaMade tells the truth");
  if (run.outputs.inline_asm)
    Check(run.outputs.inline_asm->lines.size() >= 3, "inline assembler has its header");
  for (const std::string& name : *run.state.ProcNames)
    Check(IsIdentifier(name), "procedure names are identifiers");
}

/// The same run through the project's files must write what the run in
/// memory wrote, fail the same way, and leave the same state behind.
void CheckFileRun(std::string_view bytes, const Outcome& memory) {
  const std::string& dir = merrow::fuzz::ScratchDir();
  std::string project = dir + "/demo.p80";
  merrow::test::WriteFile(project, std::string(bytes));
  ::unlink((dir + "/demo.ila").c_str());
  merrow::RunState state;
  merrow::LineListLog log;
  merrow::test::RecordingMessages messages;
  merrow::FixedClock clock("22/12/2026", "06:00:00");
  std::optional<std::string> failure;
  try {
    merrow::PreProcess(project, state, log, messages, clock);
  } catch (const merrow::Failure& f) {
    failure = f.Text();
  }
  Check(messages.texts.empty(), "an existing source shows no message");
  Check(failure == memory.failure, "files fail as memory does");
  Check(*state.ProcNames == *memory.state.ProcNames && state.IlaMade == memory.state.IlaMade,
        "files leave the state memory leaves");
  if (!failure) {
    Check(merrow::test::ReadFile(dir + "/demo.p51") ==
              merrow::test::CrLfLines(memory.outputs.compiler_source.lines),
          "compiler source file");
    Check(merrow::test::ReadFile(dir + "/demo.asi") ==
              merrow::test::CrLfLines(memory.outputs.string_data.lines),
          "string data file");
    if (memory.outputs.inline_asm)
      Check(merrow::test::ReadFile(dir + "/demo.ila") ==
                merrow::test::CrLfLines(memory.outputs.inline_asm->lines),
            "inline assembler file");
    else
      Check(::access((dir + "/demo.ila").c_str(), F_OK) != 0, "no inline assembler file");
  }
  merrow::RunState scanned;
  merrow::ScanRunState(project, scanned);
  Check(*scanned.ProcNames == *memory.state.ProcNames && scanned.IlaMade == memory.state.IlaMade,
        "the scan finds what the run found");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes = merrow::fuzz::AsText(data, size);
  Lines source = merrow::test::SplitTextFile(bytes);
  Outcome memory;
  memory.state.ProcNames.emplace();
  merrow::test::LineListSource lines(source);
  merrow::NullLog log;
  merrow::FixedClock clock("22/12/2026", "06:00:00");
  try {
    merrow::PreProcessRun(lines, memory.outputs, memory.state, log, clock).Run();
  } catch (const merrow::Failure& failure) {
    memory.failure = failure.Text();
  }
  CheckShape(source, memory);
  CheckFileRun(bytes, memory);
  return 0;
}
