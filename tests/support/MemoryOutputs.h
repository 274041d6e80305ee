/*
 * Keeps a pre-processing run's output in memory: the run writes through the sinks handed out, and
 * a test then reads the public members.
 */
#pragma once

#include <optional>
#include <stdexcept>

#include "preprocess/PreProcessRun.h"
#include "support/LineLists.h"

namespace merrow::test {

/// A pre-processing run's outputs kept as lines in memory.
class MemoryOutputs : public PreProcessOutputs {
 public:
  LineSink& CompilerSource() override { return compiler_source; }
  LineSink& StringData() override { return string_data; }
  LineSink& CreateInlineAssembler() override {
    if (inline_asm) throw std::logic_error("the inline assembler file is created once a run");
    return inline_asm.emplace();
  }
  LineSink& InlineAssembler() override { return *inline_asm; }

  LineListSink compiler_source;
  LineListSink string_data;
  // Empty until CreateInlineAssembler, which must therefore come before InlineAssembler.
  std::optional<LineListSink> inline_asm;
};

}  // namespace merrow::test
