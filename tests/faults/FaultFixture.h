#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/Clock.h"
#include "common/ProcessingLog.h"
#include "project/RunState.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

namespace merrow::test {

/// The files of a directory, name to bytes, to show that a run that failed
/// changed none of them.
using DirectoryContents = std::map<std::string, std::string>;
DirectoryContents ContentsOf(const std::string& directory);

/// How a run ended, as the front end shows it: "" when it went through, else
/// the message, or the failure's text with the full stop rule applied.
struct RunOutcome {
  std::string shown;
  std::vector<std::string> log;
};

/// The runs of one program: a run state kept from run to run and a fixed
/// clock, so that a later run can be compared with a run that met no fault.
struct ProjectRuns {
  FixedClock clock{"22/12/2026", "06:00:00"};
  RunState state;

  RunOutcome PreProcessAt(const std::string& project);
  RunOutcome PostProcessAt(const std::string& project);
};

/// A directory of its own for the project, and what fault tests compare with.
struct FaultFixture : ::testing::Test {
  TempDir dir;
  ProjectRuns runs;

  /// The example project's source.
  static std::string ExampleSource();
  /// A source of about `bytes` bytes: the example, then ordinary lines.
  static std::string LargeSource(size_t bytes);
  /// A compiler output for the example, with the stubs of its two
  /// directive procedures, the marker and the END line.
  static std::string ExampleCompilerOutput();

  /// What a run that meets no fault writes for `source`: the outputs' names
  /// (derived from "demo.p80") to their bytes.
  static DirectoryContents CleanPreProcessOutputs(const std::string& source);
  /// The same for the pre-processing and then post-processing of `source`
  /// with ExampleCompilerOutput() as the compiler's output.
  static DirectoryContents CleanChainOutputs(const std::string& source);
};

/// Only the entries of `contents` whose names end in one of `extensions`.
DirectoryContents WithExtensions(const DirectoryContents& contents,
                                 std::initializer_list<const char*> extensions);

}  // namespace merrow::test
