// The build chain with a host that runs no tool: the order of the steps,
// the stop at the first failure, the link step without a batch file and
// Stop, without waiting for real programs.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chain/BuildChain.h"
#include "project/ToolChain.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::CrLfLines;
using test::TempDir;
using Events = std::vector<std::string>;

/// A host that notes what the chain asks of it. Each tool "runs" at once
/// with the status lined up for its step (0 unless given), unless tools
/// are held: then the step waits until the test ends it.
class FakeHost : public BuildHost {
 public:
  explicit FakeHost(std::string project) : project_(std::move(project)) {}

  ProcessingLog& Log() override { return log; }
  MessageSink& Messages() override { return messages; }
  // An empty path stands for a tool the front end has not got, which a test arranges by resetting
  // the member. Any tool but the compiler gets the assembler's path.
  std::optional<std::string> ToolPath(BuildTool tool) override {
    if (tool == BuildTool::kCompiler) return compiler;
    return assembler;
  }
  CompilerOptions Options() override { return {}; }
  std::uint64_t CodeSize() override { return 64 * 1024; }
  // The launch is not asked which step it belongs to: that comes from current_, so StepStarted
  // must have been called before this. The output argument is ignored.
  void RunTool(const ToolLaunch& launch, const std::optional<ToolOutput>&,
               std::function<void(int)> ended) override {
    // Noted before the status is handed back, so that "run compile" stands ahead of "compile 0".
    // For the compile step the last three characters of the project's path are then replaced,
    // tiny.p80 giving tiny.a51, so the path must end in a three-letter extension. The file is
    // written even when the tools are held.
    events.push_back("run " + std::string(current_->name) + (launch.Refused() ? " refused" : ""));
    // What the compiler writes, for the post-processing step after it.
    if (current_->kind == BuildStep::kCompile)
      test::WriteFile(project_.substr(0, project_.size() - 3) + "a51",
                      CrLfLines({"MAIN:", "\tSJMP\tMAIN", "\tEND\t"}));
    // The callback is kept and not called, so to the chain the tool is still running until the
    // test calls held with a status.
    if (hold_tools) {
      held = std::move(ended);
      return;
    }
    // The chain hears of the end before RunTool has returned. With no tool held, a whole build is
    // therefore over when Start returns, and the tests can look at the events straight away.
    ended(statuses[current_->kind]);
  }
  void ShowFailure(const Failure& failure) override {
    events.push_back("failure " + failure.Text());
  }
  void ShowNoLinkBatch(const std::string& batch) override { events.push_back("no " + batch); }
  void StepStarted(const BuildStep& step, std::size_t) override {
    current_ = &step;
    events.push_back(step.name);
  }
  // A skipped step leaves "link skipped" and its status is not noted; otherwise the status follows
  // the name, as in "link 0".
  void StepEnded(const BuildStep& step, int status, bool skipped) override {
    events.push_back(std::string(step.name) +
                     (skipped ? " skipped" : " " + std::to_string(status)));
    // Called after the event is noted, so a test can act on the chain from inside its own
    // callback, between two steps.
    if (on_step_ended) on_step_ended(step);
  }
  void BuildEnded(const BuildOutcome& ended) override {
    // A second end of the same build fails here. A test that starts the chain again on this host
    // must reset the outcome first.
    EXPECT_FALSE(outcome) << "the build ends once";
    outcome = ended;
  }

  LineListLog log;
  test::RecordingMessages messages;
  std::optional<std::string> compiler;
  std::optional<std::string> assembler;
  int statuses[kBuildStepCount] = {};  // by BuildStep::Kind
  bool hold_tools = false;
  std::function<void(int)> held;
  std::function<void(const BuildStep&)> on_step_ended;
  Events events;
  std::optional<BuildOutcome> outcome;

 private:
  std::string project_;
  const BuildStep* current_ = nullptr;
};

// The order of the members matters: the folder gives the project's path, the path goes to the
// host, and the chain is given all that stands before it. The project and the two tools are
// written in the constructor's body, when the chain already exists but has not been started.
class BuildChainTest : public testing::Test {
 protected:
  BuildChainTest() {
    test::WriteFile(project_, CrLfLines({"PROGRAM Tiny;", "BEGIN", "END."}));
    host_.compiler = test::WriteExecutable(dir_.File("compiler"), "");
    host_.assembler = test::WriteExecutable(dir_.File("assembler"), "");
  }
  // An empty file will do: the chain needs the batch to be there, and the host runs nothing.
  void WriteLinkBatch() { test::WriteFile(dir_.File("tiny.bat"), ""); }
  // Uses the kind as an index into kBuildSteps. The outcome's step is compared with this by
  // address, so the chain must report the table's own entry and not a copy.
  const BuildStep* Step(BuildStep::Kind kind) { return &kBuildSteps[kind]; }

  TempDir dir_;
  std::string project_ = dir_.File("tiny.p80");
  FakeHost host_{project_};
  RunState state_;
  FixedClock clock_{"26/12/2026", "08:00:00"};
  BuildChain chain_{project_, state_, clock_, host_};
};

TEST_F(BuildChainTest, RunsTheStepsInTheirOrderAndEachToolOnce) {
  WriteLinkBatch();
  chain_.Start();
  // Only compile, assemble and link have a "run" event; the other three steps are done without
  // asking the host for a tool.
  EXPECT_EQ(host_.events,
            (Events{"preprocess", "preprocess 0", "compile", "run compile", "compile 0",
                    "postprocess", "postprocess 0", "assemble", "run assemble", "assemble 0",
                    "link", "run link", "link 0", "map", "map 0"}));
  ASSERT_TRUE(host_.outcome);
  EXPECT_EQ(host_.outcome->status, 0);
  EXPECT_FALSE(host_.outcome->stopped);
  EXPECT_FALSE(chain_.Running());
}

TEST_F(BuildChainTest, PostProcessingAnotherProjectReadsItsSourceFirst) {
  chain_.StartStep(BuildStep::kPreProcess);  // tiny has no directive procedure
  // The rest of the test proves nothing unless this state really holds tiny's run.
  ASSERT_EQ(state_.Project, project_);
  // Another project, pre-processed by another run and compiled since.
  const std::string other = dir_.File("other.p80");
  test::WriteFile(other, CrLfLines({"PROGRAM Other;", "PROCEDURE Delay; {*ASSEMBLER}", "BEGIN",
                                    "  MOV R7,#10", "END;", "BEGIN", "END."}));
  {
    // A state of its own, so that state_ learns nothing of the other project from this run.
    RunState elsewhere;
    FakeHost host(other);
    BuildChain(other, elsewhere, clock_, host).StartStep(BuildStep::kPreProcess);
  }
  // What a compiler leaves for Delay: a stub whose body is not the source's.
  test::WriteFile(dir_.File("other.a51"),
                  CrLfLines({"DELAY:", "\tMOV\tR7,#0", "\tRET", "MAIN:", "\tSJMP\tMAIN",
                             std::string(kRelocateSegmentMarker), std::string(kEndLine)}));
  // With equal times neither file is older than the other.
  test::SameTimeAs(dir_.File("other.a51"), dir_.File("other.p51"));
  // This state is tiny's: the stub goes only when other's source is read.
  FakeHost host(other);
  BuildChain(other, state_, clock_, host).StartStep(BuildStep::kPostProcess);
  EXPECT_EQ(host.events, (Events{"postprocess", "postprocess 0"}));
  // The blank tells the source's line from the stub's, which has a tab. The first must be in the
  // final source and the second gone from it.
  EXPECT_NE(test::ReadFile(dir_.File("other.a80")).find("MOV R7,#10"), std::string::npos);
  EXPECT_EQ(test::ReadFile(dir_.File("other.a80")).find("MOV\tR7,#0"), std::string::npos);
}

TEST_F(BuildChainTest, StopsAtTheFirstStepThatFails) {
  // A tool's own status reaches the outcome unchanged, here 2, while a failure without a tool's
  // status gives 1. The last event shows that no later step was started.
  struct Case {
    const char* what;
    std::function<void(FakeHost&, const std::string& project)> arrange;
    BuildStep::Kind failed;
    int status;
    std::string last_event;
  } const cases[] = {
      {"a tool's own exit status",
       [](FakeHost& host, const std::string&) { host.statuses[BuildStep::kCompile] = 2; },
       BuildStep::kCompile, 2, "compile 2"},
      {"a tool the front end has not got",
       [](FakeHost& host, const std::string&) { host.assembler.reset(); }, BuildStep::kAssemble, 1,
       "assemble 1"},
      {"a missing project: the pre-processing run raises",
       [](FakeHost&, const std::string& project) { std::remove(project.c_str()); },
       BuildStep::kPreProcess, 1, "preprocess 1"},
  };
  for (const Case& c : cases) {
    // Each case has its own folder, since one of them deletes its project.
    TempDir dir;
    std::string project = dir.File("tiny.p80");
    test::WriteFile(project, CrLfLines({"PROGRAM Tiny;", "BEGIN", "END."}));
    FakeHost host(project);
    host.compiler = host.assembler = test::WriteExecutable(dir.File("tool"), "");
    // Comes after the project and the tools are in place, because two of the cases take one of
    // them away.
    c.arrange(host, project);
    RunState state;
    BuildChain chain(project, state, clock_, host);
    chain.Start();
    ASSERT_TRUE(host.outcome) << c.what;
    EXPECT_EQ(host.outcome->status, c.status) << c.what;
    EXPECT_EQ(host.outcome->step, Step(c.failed)) << c.what;
    EXPECT_FALSE(host.outcome->stopped) << c.what;
    EXPECT_EQ(host.events.back(), c.last_event) << c.what;
  }
}

TEST_F(BuildChainTest, ABuildLeavesTheLinkOutWithoutABatchWhereTheLinkStepAloneFails) {
  chain_.Start();
  // Ten events come before it: two each for preprocess and postprocess, three each for compile and
  // assemble.
  EXPECT_EQ(host_.events[10], "link");
  EXPECT_EQ(host_.events[11], "link skipped");
  EXPECT_EQ(host_.outcome->status, 0);

  host_.events.clear();
  host_.outcome.reset();
  chain_.StartStep(BuildStep::kLink);
  // Asked for by itself, the link step has nothing else to do, so the missing batch is reported by
  // its path and the step ends with 1.
  EXPECT_EQ(host_.events, (Events{"link", "no " + dir_.File("tiny.bat"), "link 1"}));
  EXPECT_EQ(host_.outcome->status, 1);
  EXPECT_EQ(host_.outcome->step, Step(BuildStep::kLink));

  WriteLinkBatch();
  host_.events.clear();
  host_.outcome.reset();
  chain_.StartStep(BuildStep::kLink);
  EXPECT_EQ(host_.events, (Events{"link", "run link", "link 0"}));
  EXPECT_EQ(host_.outcome->status, 0);
}

TEST_F(BuildChainTest, StopWhileAToolRunsEndsTheBuildOnceTheToolHasEnded) {
  host_.hold_tools = true;
  chain_.Start();
  EXPECT_EQ(host_.events.back(), "run compile");
  ASSERT_TRUE(host_.held);
  chain_.Stop();
  EXPECT_FALSE(host_.outcome) << "the tool still runs";
  EXPECT_TRUE(chain_.Running());
  host_.held(143);  // the front end ended it
  ASSERT_TRUE(host_.outcome);
  EXPECT_TRUE(host_.outcome->stopped);
  // The status handed to held is kept in the outcome, beside the stopped mark.
  EXPECT_EQ(host_.outcome->status, 143);
  EXPECT_EQ(host_.outcome->step, Step(BuildStep::kCompile));
  // StepEnded is not called for a stopped step, so there is no "compile 143".
  EXPECT_EQ(host_.events.back(), "run compile") << "no step after it, and no end of its own";
  EXPECT_FALSE(chain_.Running());
}

TEST_F(BuildChainTest, StopBetweenStepsStartsNoFurtherStep) {
  // Stop is called from within StepEnded, when no tool runs and the next step has not begun.
  host_.on_step_ended = [this](const BuildStep& step) {
    if (step.kind == BuildStep::kPreProcess) chain_.Stop();
  };
  chain_.Start();
  EXPECT_EQ(host_.events, (Events{"preprocess", "preprocess 0"}));
  ASSERT_TRUE(host_.outcome);
  EXPECT_TRUE(host_.outcome->stopped);
  // No step was cut short, so the outcome names none.
  EXPECT_EQ(host_.outcome->step, nullptr);
  EXPECT_FALSE(chain_.Running());

  // Once it has ended, Stop does nothing.
  chain_.Stop();
  // A second BuildEnded from that Stop would also have failed in the host.
  EXPECT_TRUE(host_.outcome->stopped);
}

}  // namespace
}  // namespace merrow
