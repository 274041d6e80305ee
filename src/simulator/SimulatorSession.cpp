#include "simulator/SimulatorSession.h"

#include <algorithm>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/TextRules.h"
#include "memory/IntelHex.h"
#include "simulator/EndingJumps.h"
#include "simulator/NullDevice.h"
#include "simulator/TextModeSerial.h"

namespace merrow {
namespace {

/// The stack pointer's SFR address.
constexpr std::uint8_t kStackPointer = 0x81;

std::uint64_t ClocksIn(std::chrono::nanoseconds time, std::uint64_t clock_hz) {
  auto ns = static_cast<std::uint64_t>(time.count());
  // Split so that neither product overflows: seconds times hertz, and the
  // rest (below 10^9) times hertz (at most 10^9).
  return ns / 1'000'000'000 * clock_hz + ns % 1'000'000'000 * clock_hz / 1'000'000'000;
}

/// The last line of `text` that holds more than blanks and is no warning
/// (s51 warns about every serial file that is no terminal).
std::string LastProblemLine(std::string_view text) {
  std::string line;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view next = Trim(text.substr(0, end));
    if (!next.empty() && !next.starts_with("Warning: ")) line = std::string(next);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return line;
}

}  // namespace

std::string AwakeCommands() {
  return std::string("expr 1357924679+1\ndump rom 0 0x07ff >") + NullDeviceName() + "\n";
}

SimulatorSession::SimulatorSession(SimulatorRun run, std::unique_ptr<StepPolicy> steps)
    : run_(std::move(run)), steps_(std::move(steps)) {
  image_ = ReadIntelHex(run_.program);
  // Read once more, whole, for the simulator's copy: gone or unreadable
  // since, it fails as a file does.
  if (FileRead read = ReadWholeFile(run_.program, program_bytes_); read != FileRead::kRead) {
    int code = read == FileRead::kMissing ? 2 : 5;
    throw Failure(code, FileFailureText(code), run_.program);
  }
  ending_jumps_ = FindEndingJumps(image_);
  counter_ = PassCounter(run_.counted_addresses, ending_jumps_, run_.profiled_calls.Addresses());
  profiler_ = CallProfiler(run_.profiled_calls);
  limit_clocks_ = std::max<std::uint64_t>(ClocksIn(run_.limit, run_.clock_hz), 1);
}

std::vector<SimulatorFile> SimulatorSession::Files() const {
  std::vector<SimulatorFile> files = {{simulator_files::kCommands, CommandFile()},
                                      {simulator_files::kProgram, program_bytes_}};
  if (!run_.serial_input.empty())
    files.push_back({simulator_files::kSerialInput, run_.serial_input});
  return files;
}

std::string SimulatorSession::CommandFile() const {
  std::string commands;
  if (steps_->ChecksInputOften(run_)) {
    // Without these, s51 reads an input file (or a terminal) only now and
    // then, and drops what comes while the program has not taken the last
    // byte yet.
    commands += "expr uart0_check_often=1\n";
    commands += "expr uart0_flowctrl=1\n";
  }
  commands += std::string("load \"") + simulator_files::kProgram + "\"\n";
  for (std::uint16_t address : ending_jumps_) commands += "break 0x" + Hex4(address) + "\n";
  commands += counter_.BreakCommands();
  return commands + steps_->CommandFileStep(limit_clocks_);
}

LaunchRequest SimulatorSession::Request(const std::string& simulator,
                                        const std::string& folder) const {
  LaunchRequest request;
  request.file = simulator;
  request.directory = folder;
  request.file_arguments = {"-q", "-b",
                            "-t", run_.chip_type,
                            "-X", Decimal(run_.clock_hz),
                            "-C", simulator_files::kCommands};
  std::vector<std::string> serial = steps_->SerialArguments(run_);
  request.file_arguments.insert(request.file_arguments.end(), serial.begin(), serial.end());
  return request;
}

void SimulatorSession::PullPins(int port, std::uint8_t levels) { steps_->PullPins(port, levels); }

void SimulatorSession::InputSent(size_t bytes) {
  // 5 ms for each byte: longer than a byte takes on the line at 2400 baud
  // and more. At a slower rate the last bytes come at s51's own pace.
  steps_->InputSent(static_cast<std::uint64_t>(bytes) * (run_.clock_hz / 200));
}

std::string SimulatorSession::FirstCommands() { return steps_->FirstCommands(limit_clocks_); }

std::string SimulatorSession::Stop() {
  if (finished_) return "";
  std::string commands = Finish(SimulationOutcome::kStopped);
  if (!counting_) return commands;
  // The front end stops writing after these: the commands that end the
  // run go behind the counter's question at once.
  finish_given_ = true;
  return commands + steps_->Finish();
}

std::string SimulatorSession::TakeConsole(std::string_view bytes) {
  console_.append(bytes);
  ReadAwakeMarkers();  // before the reports take their text
  std::string commands;
  // A step's report is whole once the state report has ended with its
  // line; a watched run's next step may have reported too.
  while (!finished_) {  // once finished, the ports' report, read once it has exited
    size_t state_end = std::string::npos;
    for (size_t line = 0; line < console_.size();) {
      size_t end = console_.find('\n', line);
      if (end == std::string::npos) break;
      if (std::string_view(console_).substr(line).starts_with("Simulation: ")) {
        state_end = end;
        break;
      }
      line = end + 1;
    }
    if (state_end == std::string::npos) break;
    std::string text = console_.substr(0, state_end);
    console_.erase(0, state_end + 1);
    markers_read_ -= std::min(markers_read_, state_end + 1);
    if (counting_) {
      commands += Counted(text);
      continue;
    }
    SimulatorReport report = ReadSimulatorReport(text);
    std::optional<std::string> answered =
        report.stop_reason ? std::nullopt : steps_->Answered(report);
    commands += answered ? *answered : StepDone(report);
  }
  return commands + KeepAwake();
}

std::string SimulatorSession::KeepAwake() {
  ReadAwakeMarkers();
  std::string commands;
  if (finished_ || !steps_->KeepsAwake()) return commands;
  for (; awake_waiting_ < kAwakeDepth; ++awake_waiting_) commands += AwakeCommands();
  return commands;
}

void SimulatorSession::ReadAwakeMarkers() {
  for (size_t at; (at = console_.find(kAwakeMarker, markers_read_)) != std::string::npos;) {
    if (awake_waiting_ > 0) --awake_waiting_;
    markers_read_ = at + kAwakeMarker.size();
  }
  // A marker may be cut between two pieces of the console.
  markers_read_ =
      std::max(markers_read_, console_.size() - std::min(console_.size(), kAwakeMarker.size() - 1));
}

std::string SimulatorSession::StepDone(const SimulatorReport& report) {
  if (!report.pc || !report.clocks || !report.seconds ||
      !std::all_of(report.ports.begin(), report.ports.end(), [](auto port) { return port; }))
    return Finish(SimulationOutcome::kFailed, "the simulator did not report its state");
  std::uint64_t before = last_step_ ? *last_step_->clocks : 0;
  last_step_ = report;
  bool ended = std::binary_search(ending_jumps_.begin(), ending_jumps_.end(), *report.pc);
  bool at_limit = *report.clocks >= limit_clocks_;
  bool breakpoint = report.stop_reason == "Breakpoint";
  counter_.StepEnded(*report.pc, breakpoint, !ended && !at_limit);
  // As the counter counts a pass: a stop there, or a step that ended there
  // and whose next one will run the instruction unchecked.
  if (auto sp = report.sfrs.find(kStackPointer);
      *report.pc <= 0xFFFF && sp != report.sfrs.end() && (breakpoint || (!ended && !at_limit)))
    profiler_.Reached(static_cast<std::uint16_t>(*report.pc), *report.clocks, sp->second);
  if (ended) return Finish(SimulationOutcome::kProgramEnded);
  if (at_limit) return Finish(SimulationOutcome::kTimeLimit);
  if (*report.clocks <= before)
    return Finish(SimulationOutcome::kFailed, "the simulator stopped at " + Hex4(*report.pc) +
                                                  ": " +
                                                  report.stop_reason.value_or("no reason given"));
  return steps_->NextSteps(report, limit_clocks_);
}

std::string SimulatorSession::Finish(SimulationOutcome::Kind kind, std::string problem) {
  kind_ = kind;
  problem_ = std::move(problem);
  if (!counting_ && kind != SimulationOutcome::kFailed && !profiler_.Empty()) {
    profiler_.Ended(last_step_ ? *last_step_->clocks : 0);
    profile_ = profiler_.Costs();
  }
  if (!counting_ && kind != SimulationOutcome::kFailed && !counter_.Empty()) {
    // Asked behind the steps that may still wait: those end at once at the
    // ending jump, or there are none at the limit. The state report ends
    // the answer.
    counting_ = true;
    return PassCounter::Question() + "state\n";
  }
  counting_ = false;
  finished_ = true;
  // What follows the answer in the console is the ports' report then.
  if (finish_given_) return "";
  console_.clear();
  markers_read_ = 0;
  return steps_->Finish();
}

std::string SimulatorSession::Counted(std::string_view console) {
  std::optional<std::map<std::uint32_t, ListedBreakpoint>> table = ReadBreakpointTable(console);
  if (!table) return "";  // a step that waited
  std::optional<std::uint16_t> end;
  if (kind_ == SimulationOutcome::kProgramEnded && last_step_)
    end = static_cast<std::uint16_t>(*last_step_->pc);
  pass_counts_ = counter_.Counts(*table, end);
  return Finish(kind_, problem_);
}

bool SimulatorSession::PortsFromConsole() const { return steps_->PortsFromFinish() || !last_step_; }

bool SimulatorSession::Answered() const {
  if (!finished_) return false;
  if (kind_ == SimulationOutcome::kFailed || !PortsFromConsole()) return true;
  SimulatorReport ports = ReadSimulatorReport(console_);
  return console_.ends_with('\n') &&
         std::all_of(ports.ports.begin(), ports.ports.end(), [](auto port) { return port; });
}

SimulationOutcome SimulatorSession::Outcome(int status, std::string_view errors) const {
  SimulationOutcome outcome;
  auto failed = [&](std::string problem) {
    outcome.kind = SimulationOutcome::kFailed;
    outcome.problem = std::move(problem);
    return outcome;
  };
  std::string said = LastProblemLine(errors);
  if (!finished_) {
    if (!said.empty()) return failed("the simulator failed: " + said);
    return failed("the simulator ended before the run did (exit status " + Decimal(status) + ")");
  }
  if (kind_ == SimulationOutcome::kFailed) return failed(problem_);
  // The ports of the dump after the last step, or of the step that ended
  // the run.
  SimulatorReport ports = PortsFromConsole() ? ReadSimulatorReport(console_) : *last_step_;
  for (size_t i = 0; i < outcome.ports.size(); ++i) {
    if (!ports.ports[i]) return failed("the simulator did not report the port P" + Decimal(i));
    outcome.ports[i] = *ports.ports[i];
  }
  outcome.kind = kind_;
  if (!last_step_) return outcome;  // stopped before the first step's report
  outcome.pc = *last_step_->pc;
  outcome.clocks = *last_step_->clocks;
  outcome.seconds = *last_step_->seconds;
  outcome.deepest_stack = last_step_->max_sp;
  return outcome;
}

std::optional<std::string> WriteSessionFiles(const SimulatorSession& session, PrivateFolder& folder,
                                             SerialInputForm input_form) {
  if (!folder.Made()) return "no temporary folder for the simulator: " + folder.Problem();
  for (const SimulatorFile& file : session.Files())
    if (!folder.Write(file.name, input_form == SerialInputForm::kTextMode &&
                                         file.name == simulator_files::kSerialInput
                                     ? TextModeSerialInput(file.bytes)
                                     : file.bytes))
      return "the simulator's files could not be written: " + folder.Problem();
  return std::nullopt;
}

}  // namespace merrow
