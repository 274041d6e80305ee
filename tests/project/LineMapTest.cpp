/*
 * Checks that generated lines can be traced back to the Pascal source through both processing
 * steps. LineOrigins records one origin for each line in order; LineMap answers with a source
 * line, or nothing for lines the tools added. The second test runs PreProcessRun and then
 * PostProcessRun on the same RunState: the second run merges the files the first one wrote, so the
 * origins recorded by the first must still be in the state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/ProcessingLog.h"
#include "postprocess/PostProcessRun.h"
#include "preprocess/PreProcessRun.h"
#include "project/LineMap.h"
#include "project/ToolChain.h"
#include "support/LineLists.h"
#include "support/MemoryOutputs.h"

namespace merrow {
namespace {

using Lines = std::vector<std::string>;
using Traced = std::vector<std::optional<std::uint32_t>>;
constexpr std::nullopt_t kNone = std::nullopt;

/// The source line of every line of the generated file with `extension`.
Traced SourceLines(const LineMap& map, std::string_view extension, size_t lines) {
  Traced traced;
  // Line numbers start at 1, so element i of the result belongs to line i + 1.
  for (size_t line = 1; line <= lines; ++line) traced.push_back(map.SourceLine(extension, line));
  return traced;
}

TEST(LineOrigins, KeepsEveryLinesOriginInRunsThatFollowOneAnother) {
  const std::vector<LineOrigin> origins = {
      {LineOrigin::kSource, 1},
      {LineOrigin::kSource, 2},
      {},
      {},
      {LineOrigin::kSource, 2},
      {LineOrigin::kSource, 3},
      {LineOrigin::kSource, 9},
      {LineOrigin::kStringData, 10},
  };
  LineOrigins recorded;
  for (LineOrigin origin : origins) recorded.Add(origin);
  ASSERT_EQ(recorded.Lines(), origins.size());
  for (size_t i = 0; i < origins.size(); ++i) EXPECT_EQ(recorded.At(i + 1), origins[i]) << i;
  // Numbers outside 1 to 8 give an empty origin instead of an error.
  EXPECT_EQ(recorded.At(0), LineOrigin{});
  EXPECT_EQ(recorded.At(origins.size() + 1), LineOrigin{});
}

TEST(LineMap, TracesEveryGeneratedLineToTheSourceLineItCameFrom) {
  const Lines source = {
      "program P;",                 // 1
      "{ Strings }",                // 2: consumed
      "START AT $8000",             // 3: consumed
      "A := 'a';",                  // 4
      "",                           // 5: consumed
      "procedure D; {*ASSEMBLER}",  // 6
      "begin",                      // 7
      "  NOP",                      // 8
      "end;",                       // 9
      "x := 'A';",                  // 10
  };
  test::LineListSource lines(source);
  test::MemoryOutputs outputs;
  RunState state;
  NullLog log;
  FixedClock clock("D", "T");
  PreProcessRun(lines, outputs, state, log, clock).Run();

  EXPECT_EQ(SourceLines(state.Map, ext::kCompilerSource, 7), (Traced{1, kNone, 4, 6, 7, 8, 9}));
  EXPECT_EQ(outputs.compiler_source.lines.size(), 8u);  // and line 8 from line 10
  EXPECT_EQ(state.Map.SourceLine(ext::kCompilerSource, 8), 10u);
  // Header lines, then the two DB lines of the declaration.
  EXPECT_EQ(SourceLines(state.Map, ext::kStringData, 6),
            (Traced{kNone, kNone, kNone, kNone, 4, 4}));
  // Header lines, the label from the procedure's header, the body, ";".
  EXPECT_EQ(SourceLines(state.Map, ext::kInlineAsm, 6), (Traced{kNone, kNone, kNone, 6, 8, kNone}));

  // Post-processing: the compiler's own lines trace to nothing, the merged
  // files to where their lines came from.
  test::LineListSource a51(
      {"D:", "\tRET", "MAIN:", "; " + std::string(kRelocateSegmentMarker), std::string(kEndLine)});
  test::LineListSource string_data(outputs.string_data.lines);
  test::LineListSource inline_asm(outputs.inline_asm->lines);
  test::LineListSink a80;
  PostProcessRun({a51, string_data, &inline_asm, a80}, state, log).Run();
  ASSERT_EQ(a80.lines.size(), 1 + 6 + 6 + 1u);
  EXPECT_EQ(
      SourceLines(state.Map, ext::kFinalSource, 14),
      (Traced{kNone, kNone, kNone, kNone, 6, 8, kNone, kNone, kNone, kNone, kNone, 4, 4, kNone}));
  EXPECT_EQ(state.Map.final_source.At(1), (LineOrigin{LineOrigin::kCompilerOutput, 3}));
  EXPECT_EQ(state.Map.final_source.At(14), (LineOrigin{LineOrigin::kCompilerOutput, 5}));
}

}  // namespace
}  // namespace merrow
