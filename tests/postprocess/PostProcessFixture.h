/*
 * Shared ground for the post-processing tests: a temporary project, sample inputs and a Run that
 * calls PostProcess on them. A test sets state and calls WriteInputs, then Run, then compares
 * FinalSource and the log. State, log and messages last for the whole test, so a test that runs
 * more than once must reset what it compares.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/ProcessingLog.h"
#include "postprocess/PostProcess.h"
#include "project/RunState.h"
#include "project/ToolChain.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

namespace merrow::test {

using Lines = std::vector<std::string>;

inline const std::string kMarkerLine = "; " + std::string(kRelocateSegmentMarker);
inline const std::string kEnd(kEndLine);
inline const Lines kStringData = {";",
                                  "; Stringlist generated on 22/12/2026 at 06:00:00",
                                  "\tCSEG at 8000H",
                                  "\tORG 8000H",
                                  "\tDB 5",
                                  "\tDB 'Hello'"};
inline const Lines kInlineAsm = {";",
                                 "; Inline assembler generated on 22/12/2026 at 06:00:00",
                                 ";",
                                 "DELAY:",
                                 "  MOV R7,#10",
                                 "L1: DJNZ R7,L1",
                                 ";"};

// Joins the parts in the order given, so an expected source can be written as the blocks it is
// made of.
inline Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The project file itself is never written: post-processing works from the
// derived names alone.
struct PostProcessFixture : ::testing::Test {
  TempDir dir;
  RunState state;
  LineListLog log;
  RecordingMessages messages;
  std::string project = dir.File("demo.p80");

  // All three inputs are written, even for a run that will not use the inline assembler. A
  // demo.a80 left by an earlier run is not removed.
  void WriteInputs(const Lines& compiler_output) {
    WriteFile(dir.File("demo.a51"), CrLfLines(compiler_output));
    WriteFile(dir.File("demo.asi"), CrLfLines(kStringData));
    WriteFile(dir.File("demo.ila"), CrLfLines(kInlineAsm));
  }
  void Run() { PostProcess(project, state, log, messages); }
  std::string FinalSource() { return ReadFile(dir.File("demo.a80")); }
};

}  // namespace merrow::test
