#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/ProcessingLog.h"
#include "preprocess/PreProcess.h"
#include "project/RunState.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

namespace merrow::test {

/// A project "demo.p80" in a directory of its own, with a fixed clock.
struct PreProcessFixture : ::testing::Test {
  TempDir dir;
  RunState state;
  LineListLog log;
  RecordingMessages messages;
  FixedClock clock{"22/12/2026", "06:00:00"};
  std::string source = dir.File("demo.p80");

  void Run() { PreProcess(source, state, log, messages, clock); }
  /// Writes `lines` as the source, CR LF after each, and runs.
  void RunOn(std::initializer_list<std::string> lines) {
    WriteFile(source, CrLfLines(lines));
    Run();
  }
  /// The whole content of the output file with `extension`.
  std::string Output(const std::string& extension) {
    return ReadFile(dir.File("demo." + extension));
  }
};

/// `text` with each "´" (as UTF-8 in the test's source) made the single
/// byte 0xB4 that the converted literals carry.
std::string AcuteBytes(std::string text);

}  // namespace merrow::test
