#include "chain/BuildChain.h"

#include "common/FileSystem.h"
#include "memory/MapText.h"
#include "memory/MemoryMap.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "project/ProjectFiles.h"

namespace merrow {
namespace {

/// Passes a step's lines and messages on and notes whether it reported a
/// problem.
class WatchedOutput : public ProcessingLog, public MessageSink {
 public:
  explicit WatchedOutput(BuildHost& host) : log_(host.Log()), messages_(host.Messages()) {}

  void Clear() override { log_.Clear(); }
  void Append(const std::string& line) override {
    problem_ |= IsProblemLine(line);
    log_.Append(line);
  }
  void AppendError(const std::string& line, std::uint32_t source_line) override {
    problem_ |= IsProblemLine(line);
    log_.AppendError(line, source_line);
  }
  void ShowMessage(const std::string& text) override {
    problem_ = true;
    messages_.ShowMessage(text);
  }
  bool Problem() const { return problem_; }

 private:
  ProcessingLog& log_;
  MessageSink& messages_;
  bool problem_ = false;
};

/// The summary line of the program's map and its problems, when the
/// program file is at least as new as its final assembler source.
void ReportProgramSize(const std::string& project, const RunState& state,
                       std::uint64_t code_size, ProcessingLog& log, MessageSink& messages) {
  ProjectFiles files(project);
  auto program_made = ModificationTime(files.Path(ext::kProgram));
  auto source_made = ModificationTime(files.Path(ext::kFinalSource));
  // As new counts: a fast assembler writes within the clock tick of its input.
  if (!program_made || (source_made && *program_made < *source_made)) return;
  std::optional<MemoryMap> map = MapProgram(project, state, code_size, messages);
  if (!map) return;
  log.Append(SummaryLine(*map));
  for (const std::string& problem : map->problems) log.Append(problem);
}

}  // namespace

bool RunsTool(const BuildStep& step) {
  return step.kind == BuildStep::kCompile || step.kind == BuildStep::kAssemble ||
         step.kind == BuildStep::kLink;
}

BuildChain::BuildChain(std::string project, RunState& state, Clock& clock, BuildHost& host)
    : project_(std::move(project)), state_(state), clock_(clock), host_(host) {}

void BuildChain::Start() {
  running_ = true;
  stop_asked_ = false;
  RunFrom(0);
}

void BuildChain::Stop() {
  if (!running_) return;
  stop_asked_ = true;
  // With no tool running, no step is under way either: the steps in this
  // process run through before the front end can ask.
  if (!tool_step_) End({0, nullptr, true});
}

void BuildChain::RunFrom(std::size_t index) {
  for (; index < kBuildStepCount; ++index) {
    const BuildStep& step = kBuildSteps[index];
    host_.StepStarted(step, index + 1);
    int status = 0;
    bool skipped = false;
    try {
      if (!RunsTool(step)) {
        status = RunHere(step);
      } else {
        ToolStart start = StartTool(step, index);
        if (start == ToolStart::kStarted) return;  // StepDone follows when it ends
        status = start == ToolStart::kNotFound ? 1 : 0;
        skipped = start == ToolStart::kNothingToDo;
      }
    } catch (const Failure& failure) {
      host_.ShowFailure(failure);
      status = 1;
    }
    if (!StepDone(index, status, skipped)) return;
  }
  End({});
}

int BuildChain::RunHere(const BuildStep& step) {
  WatchedOutput output(host_);
  switch (step.kind) {
    case BuildStep::kPreProcess:
      PreProcess(project_, state_, output, output, clock_);
      break;
    case BuildStep::kPostProcess:
      PostProcess(project_, state_, output, output);
      break;
    case BuildStep::kProgramSize:
      ReportProgramSize(project_, state_, host_.CodeSize(), output, output);
      break;
    default:
      break;
  }
  return output.Problem() ? 1 : 0;
}

BuildChain::ToolStart BuildChain::StartTool(const BuildStep& step, std::size_t index) {
  ToolLaunch launch;
  std::optional<ToolOutput> output;
  if (step.kind == BuildStep::kLink) {
    // The batch's outputs are the user's own business: nothing is checked
    // after it.
    if (!FileExists(ProjectFiles(project_).Path(ext::kLinkBatch))) return ToolStart::kNothingToDo;
    launch = LinkLaunch(project_);
  } else {
    bool compile = step.kind == BuildStep::kCompile;
    std::optional<std::string> tool =
        host_.ToolPath(compile ? BuildTool::kCompiler : BuildTool::kAssembler);
    if (!tool) return ToolStart::kNotFound;
    launch = compile ? CompileLaunch(*tool, project_, host_.Options())
                     : AssembleLaunch(*tool, project_);
    output = compile ? CompilerOutputOf(project_) : AssemblerListingOf(project_);
  }
  tool_step_ = index;
  host_.RunTool(launch, output, [this, index](int status) {
    tool_step_.reset();
    if (StepDone(index, status)) RunFrom(index + 1);
  });
  return ToolStart::kStarted;
}

bool BuildChain::StepDone(std::size_t index, int status, bool skipped) {
  const BuildStep& step = kBuildSteps[index];
  if (stop_asked_) {
    End({status, &step, true});
    return false;
  }
  host_.StepEnded(step, status, skipped);
  if (status == 0) return true;
  End({status, &step, false});
  return false;
}

void BuildChain::End(const BuildOutcome& outcome) {
  running_ = false;
  stop_asked_ = false;
  host_.BuildEnded(outcome);
}

}  // namespace merrow
