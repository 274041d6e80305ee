#include "chain/BuildChain.h"

#include "chain/ProgramFreshness.h"
#include "chain/ProgramMap.h"
#include "common/FileSystem.h"
#include "memory/MapText.h"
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
/// program file is current.
void ReportProgramSize(const std::string& project, const RunState& state, std::uint64_t code_size,
                       ProcessingLog& log, MessageSink& messages) {
  if (ProgramFreshness(ProjectFiles(project)) != Freshness::kCurrent) return;
  std::optional<MemoryMap> map = MapProgram(project, state, code_size, messages);
  if (!map) return;
  log.Append(SummaryLine(*map));
  for (const std::string& problem : map->problems) log.Append(problem);
}

/// Post-processing works with what this front end's completed
/// pre-processing run of the project found; without one, or once a
/// post-processing run has used up its procedure list, the source is read
/// again: else the stubs would stay in the final source.
void PostProcessStep(const std::string& project, RunState& state, ProcessingLog& log,
                     MessageSink& messages) {
  if (state.Project != project || !state.ProcNames) ScanRunState(project, state);
  PostProcess(project, state, log, messages);
}

}  // namespace

bool RunsTool(const BuildStep& step) {
  return step.kind == BuildStep::kCompile || step.kind == BuildStep::kAssemble ||
         step.kind == BuildStep::kLink || step.kind == BuildStep::kProgramChip;
}

BuildChain::BuildChain(std::string project, RunState& state, Clock& clock, BuildHost& host)
    : project_(std::move(project)), state_(state), clock_(clock), host_(host) {}

void BuildChain::Start() { StartFrom(0, kBuildStepCount); }

void BuildChain::StartStep(BuildStep::Kind kind) {
  for (std::size_t index = 0; index < kBuildStepCount; ++index)
    if (kBuildSteps[index].kind == kind) StartFrom(index, index + 1);
}

void BuildChain::StartFrom(std::size_t first, std::size_t end) {
  running_ = true;
  stop_asked_ = false;
  alone_ = end - first == 1;
  end_ = end;
  RunFrom(first);
}

void BuildChain::Stop() {
  if (!running_) return;
  stop_asked_ = true;
  // A tool that runs, or a step under way here (the host's call comes from
  // within it), ends the build when it has ended.
  if (!tool_step_ && running_here_ == 0) End({0, nullptr, true});
}

void BuildChain::RunFrom(std::size_t index) {
  struct UnderWay {
    std::size_t& count;
    explicit UnderWay(std::size_t& c) : count(c) { ++count; }
    ~UnderWay() { --count; }
  } under_way(running_here_);
  for (; index < end_; ++index) {
    if (stop_asked_) {  // asked between two steps
      End({0, nullptr, true});
      return;
    }
    const BuildStep& step = kBuildSteps[index];
    host_.StepStarted(step, index + 1);
    int status = 0;
    bool skipped = false;
    try {
      if (!RunsTool(step)) {
        status = RunHere(step);
      } else {
        StepStart start = StartTool(step, index);
        if (start == StepStart::kStarted) return;  // StepDone follows when it ends
        status = start == StepStart::kNotFound ? 1 : 0;
        skipped = start == StepStart::kNothingToDo;
      }
    } catch (const Failure& failure) {
      tool_step_.reset();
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
      PostProcessStep(project_, state_, output, output);
      break;
    case BuildStep::kProgramSize:
      ReportProgramSize(project_, state_, host_.CodeSize(), output, output);
      break;
    default:
      break;
  }
  return output.Problem() ? 1 : 0;
}

BuildChain::StepStart BuildChain::StartTool(const BuildStep& step, std::size_t index) {
  ToolLaunch launch;
  std::optional<ToolOutput> output;
  if (step.kind == BuildStep::kLink) {
    // The batch's outputs are the user's own business: nothing is checked
    // after it.
    std::string batch = ProjectFiles(project_).Path(ext::kLinkBatch);
    if (!FileExists(batch)) {
      if (!alone_) return StepStart::kNothingToDo;
      host_.ShowNoLinkBatch(batch);
      return StepStart::kNotFound;
    }
    launch = LinkLaunch(project_);
  } else {
    bool compile = step.kind == BuildStep::kCompile;
    std::optional<std::string> tool =
        host_.ToolPath(compile ? BuildTool::kCompiler : BuildTool::kAssembler);
    if (!tool) return StepStart::kNotFound;
    launch =
        compile ? CompileLaunch(*tool, project_, host_.Options()) : AssembleLaunch(*tool, project_);
    output = compile ? CompilerOutputOf(project_) : AssemblerListingOf(project_);
  }
  tool_step_ = index;
  host_.RunTool(launch, output, [this, index](int status) {
    tool_step_.reset();
    if (StepDone(index, status)) RunFrom(index + 1);
  });
  return StepStart::kStarted;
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
