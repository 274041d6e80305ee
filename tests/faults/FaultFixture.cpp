/*
 * Runs the two processing steps for the fault tests and reduces each run to the text shown and the
 * log lines. Directories are read into maps of name to bytes, so that a test compares them whole.
 * The expected outputs come from a run in a temporary directory with a ProjectRuns of its own,
 * apart from the state of the test's runs.
 */
#include "faults/FaultFixture.h"

#include <filesystem>
#include <functional>

#include "common/Failure.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"

namespace merrow::test {

DirectoryContents ContentsOf(const std::string& directory) {
  DirectoryContents contents;
  std::error_code ignored;
  // With the error code, a directory that cannot be opened gives an empty map, not an exception. A
  // FIFO or a device gets the placeholder text unread, as reading one could block or never end.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ignored))
    contents[entry.path().filename().string()] =
        entry.is_regular_file(ignored) ? ReadFile(entry.path().string()) : "(not a file)";
  return contents;
}

DirectoryContents WithExtensions(const DirectoryContents& contents,
                                 std::initializer_list<const char*> extensions) {
  DirectoryContents kept;
  for (const auto& [name, bytes] : contents)
    for (const char* extension : extensions)
      if (name.ends_with(extension)) kept[name] = bytes;
  return kept;
}

std::string FaultFixture::ExampleSource() {
  return ReadFile(std::string(MERROW_SOURCE_DIR) + "/examples/demo/demo.p80");
}

std::string FaultFixture::LargeSource(size_t bytes) {
  std::string source = ExampleSource();
  // Adds whole lines, so the result can pass `bytes` by part of a line; an example already that
  // long comes back uncut.
  for (int i = 0; source.size() < bytes; ++i)
    source += "  x := x + 'A'; { line " + std::to_string(i) + " }\r\n";
  return source;
}

std::string FaultFixture::ExampleCompilerOutput() {
  return CrLfLines({"SENDBYTE:", "\tRET", "DELAY:", "\tMOV\tR7,#0", "\tRET",
                    "MAIN:", "\tSJMP\tMAIN", "; " + std::string(kRelocateSegmentMarker),
                    std::string(kEndLine)});
}

namespace {

/// Runs one operation with a log and a message sink of its own, catching
/// its failure as the front end does.
RunOutcome Outcome(const std::function<void(ProcessingLog&, MessageSink&)>& operation) {
  RunOutcome outcome;
  LineListLog log;
  RecordingMessages messages;
  try {
    operation(log, messages);
    // Only the first message counts, and a failure skips this line, so its text wins over messages
    // sent before it.
    if (!messages.texts.empty()) outcome.shown = messages.texts.front();
  } catch (const Failure& failure) {
    outcome.shown = WithFullStop(failure.Text());
  }
  // Outside the try, so a failed run keeps its log lines too.
  outcome.log = log.Lines();
  return outcome;
}

}  // namespace

RunOutcome ProjectRuns::PreProcessAt(const std::string& project) {
  return Outcome([&](ProcessingLog& log, MessageSink& messages) {
    PreProcess(project, state, log, messages, clock);
  });
}

RunOutcome ProjectRuns::PostProcessAt(const std::string& project) {
  // As after a compile: the faults here are not a stale compiler output.
  ProjectFiles files(project);
  // Outside Outcome: a failure here reaches the test instead of becoming the shown text.
  SameTimeAs(files.Path("a51"), files.Path("p51"));
  return Outcome([&](ProcessingLog& log, MessageSink& messages) {
    PostProcess(project, state, log, messages);
  });
}

DirectoryContents FaultFixture::CleanPreProcessOutputs(const std::string& source) {
  TempDir clean;
  WriteFile(clean.File("demo.p80"), source);
  ProjectRuns runner;
  runner.PreProcessAt(clean.File("demo.p80"));
  return WithExtensions(ContentsOf(clean.Path()), {".p51", ".asi", ".ila"});
}

DirectoryContents FaultFixture::CleanChainOutputs(const std::string& source) {
  TempDir clean;
  WriteFile(clean.File("demo.p80"), source);
  WriteFile(clean.File("demo.a51"), ExampleCompilerOutput());
  ProjectRuns runner;
  // Must come first: post-processing takes the time of the .p51 written here.
  runner.PreProcessAt(clean.File("demo.p80"));
  runner.PostProcessAt(clean.File("demo.p80"));
  return WithExtensions(ContentsOf(clean.Path()), {".p51", ".asi", ".ila", ".a80"});
}

}  // namespace merrow::test
