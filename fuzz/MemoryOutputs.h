/*
 * Hands the run a sink for each output and leaves the sinks public, so a fuzz target can inspect
 * the results afterwards.
 */
#pragma once

#include <optional>

#include "FuzzSupport.h"
#include "preprocess/PreProcessRun.h"
#include "support/LineLists.h"

namespace merrow::fuzz {

/// A pre-processing run's outputs kept as lines in memory.
class MemoryOutputs : public PreProcessOutputs {
 public:
  LineSink& CompilerSource() override { return compiler_source; }
  LineSink& StringData() override { return string_data; }
  LineSink& CreateInlineAssembler() override {
    // A second emplace would destroy the first sink with its lines and leave references to it
    // dangling.
    Check(!inline_asm, "the inline assembler file is created once a run");
    return inline_asm.emplace();
  }
  // Requires an earlier CreateInlineAssembler, since the optional is empty until then.
  LineSink& InlineAssembler() override { return *inline_asm; }

  test::LineListSink compiler_source;
  test::LineListSink string_data;
  // Empty means never created, unlike a sink without lines.
  std::optional<test::LineListSink> inline_asm;
};

}  // namespace merrow::fuzz
