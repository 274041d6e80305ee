// The whole post-processing run on arbitrary compiler output, string data,
// inline assembler and procedure names: once over lines in memory, where the
// shape of the output is checked, and once through the project's files,
// which must hold the same lines.
//
// Input: the procedure names (a line each), the compiler output, the string
// data and the inline assembler, with a NUL byte between them; the inline
// assembler is read when its part is not empty.

#include <unistd.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "FuzzSupport.h"
#include "common/Failure.h"
#include "common/ProcessingLog.h"
#include "postprocess/PostProcess.h"
#include "postprocess/PostProcessRun.h"
#include "project/ToolChain.h"
#include "support/LineLists.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

namespace {

using merrow::fuzz::Check;
using merrow::test::LineListSink;
using merrow::test::LineListSource;
using merrow::test::SplitTextFile;
using Lines = std::vector<std::string>;

bool Holds(const std::string& line, std::string_view part) {
  return line.find(part) != std::string::npos;
}

void CheckShape(const Lines& output, const Lines& log, const Lines& a51, const Lines& asi,
                const Lines& ila, bool names_empty) {
  std::unordered_set<std::string> inputs(a51.begin(), a51.end());
  inputs.insert(asi.begin(), asi.end());
  inputs.insert(ila.begin(), ila.end());
  inputs.emplace(merrow::kEndLine);
  for (const std::string& line : output)
    Check(inputs.contains(line), "output lines come from the inputs");
  Check(output.size() <= a51.size() + asi.size() + ila.size(), "no line is written twice");
  Check(!log.empty() && log.back() == "Finished processing assembler file", "the run finishes");
  bool special = false;
  for (const std::string& line : a51)
    special =
        special || Holds(line, merrow::kRelocateSegmentMarker) || Holds(line, merrow::kEndLine);
  if (names_empty && !special) Check(output == a51, "nothing to do: a plain copy");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string_view> parts =
      merrow::fuzz::SplitParts(merrow::fuzz::AsText(data, size), 4);
  merrow::RunState state;
  state.ProcNames = SplitTextFile(parts[0]);
  state.IlaMade = !parts[3].empty();
  Lines a51 = SplitTextFile(parts[1]);
  Lines asi = SplitTextFile(parts[2]);
  Lines ila = SplitTextFile(parts[3]);

  LineListSource compiler_output(a51), string_data(asi), inline_asm(ila);
  LineListSink final_source;
  merrow::LineListLog log;
  merrow::PostProcessRun run(
      {compiler_output, string_data, state.IlaMade ? &inline_asm : nullptr, final_source}, state,
      log);
  run.Run();
  CheckShape(final_source.lines, log.Lines(), a51, asi, ila, state.ProcNames->empty());

  const std::string& dir = merrow::fuzz::ScratchDir();
  merrow::test::WriteFile(dir + "/demo.a51", std::string(parts[1]));
  merrow::test::WriteFile(dir + "/demo.asi", std::string(parts[2]));
  merrow::test::WriteFile(dir + "/demo.ila", std::string(parts[3]));
  merrow::LineListLog file_log;
  merrow::test::RecordingMessages messages;
  merrow::PostProcess(dir + "/demo.p80", state, file_log, messages);
  Check(messages.texts.empty(), "no message");
  Check(merrow::test::ReadFile(dir + "/demo.a80") == merrow::test::CrLfLines(final_source.lines),
        "final source file");
  Lines expected_log = log.Lines();
  if (!run.SawEndLine()) expected_log.emplace_back(merrow::kNoEndLineError);
  Check(file_log.Lines() == expected_log, "the file run logs what the memory run logs");
  Check(!state.ProcNames, "a completed run discards the names");
  return 0;
}
