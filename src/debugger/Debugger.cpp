/*
 * Turns the user's controls into command text for the s51 simulator, and its reports into stops. A
 * control such as Continue returns commands that run the program in limited steps; the session
 * hands each step's report through DebugSteps to StepReported, which updates state_ and either
 * stops or asks for more. Replies to other questions go to Answered, in the order asked. Commands
 * that a method cannot return itself wait in outbox_ until TakeCommands. Attach supplies the code,
 * chip type and time limit that the runs rely on.
 */
#include "debugger/Debugger.h"

#include <algorithm>
#include <limits>

#include "common/TextRules.h"
#include "debugger/SpecialRegisters.h"

namespace merrow {
namespace {

/// About how long a step of a run takes s51: short enough that a pause
/// takes effect within 100 ms (two of them when the next step waits in the
/// console), long enough that what passes between two steps costs little.
constexpr double kStepTime = 0.025;
// For runs that may meet a breakpoint: only one step is then under way at a time, so it can be
// longer and still leave a pause within 100 ms.
constexpr double kCatchingStepTime = 0.075;
constexpr std::uint64_t kFewestInstructions = 1'000;
constexpr std::uint64_t kMostInstructions = 5'000'000;
/// The clock cycles of the shortest 8051 instruction: a step of the time
/// left over this many cycles each surely reaches the limit.
constexpr std::uint64_t kShortestInstructionClocks = 12;

/// The debugger's side of the session: the serial port as an unwatched
/// run has it, or as a watched one (`watched`), and each step the
/// debugger's.
class DebugSteps : public UnwatchedSteps {
 public:
  // A terminal makes the session a watched one: watched_ then answers for the serial port, while
  // the steps still come from the debugger.
  DebugSteps(Debugger& debugger, std::optional<std::string> terminal) : debugger_(debugger) {
    if (terminal) watched_.emplace(std::move(*terminal));
  }

  std::vector<std::string> SerialArguments(const SimulatorRun& run) const override {
    return watched_ ? watched_->SerialArguments(run) : UnwatchedSteps::SerialArguments(run);
  }
  bool ChecksInputOften(const SimulatorRun& run) const override {
    return watched_ ? watched_->ChecksInputOften(run) : UnwatchedSteps::ChecksInputOften(run);
  }
  std::string Finish() override { return watched_ ? watched_->Finish() : ""; }
  bool PortsFromFinish() const override { return watched_.has_value(); }

  std::string CommandFileStep(std::uint64_t) const override { return ""; }
  std::string FirstCommands(std::uint64_t) override { return debugger_.TakeCommands(); }
  std::string NextSteps(const SimulatorReport& report, std::uint64_t) override {
    return debugger_.StepReported(report);
  }
  std::optional<std::string> Answered(const SimulatorReport& report) override {
    return debugger_.Answered(report);
  }
  bool KeepsAwake() const override { return debugger_.KeepsAwake(); }

 private:
  Debugger& debugger_;
  std::optional<WatchedSteps> watched_;
};

}  // namespace

Debugger::Debugger(LineTable table, StopSink stopped)
    : table_(std::move(table)),
      stopped_(std::move(stopped)),
      code_(std::make_unique<CodeMemory>()) {}

std::unique_ptr<StepPolicy> Debugger::MakeStepPolicy(std::optional<std::string> terminal) {
  return std::make_unique<DebugSteps>(*this, std::move(terminal));
}

void Debugger::Attach(const SimulatorSession& session) {
  code_ = LayDownCode(session.Image());
  chip_type_ = session.Run().chip_type;
  limit_clocks_ = session.LimitClocks();
  ending_jumps_ = {session.EndingJumps().begin(), session.EndingJumps().end()};
  // The ending jumps count as installed from the start, and SyncBreakpoints wants them each time,
  // so it neither sets them again nor clears them.
  installed_ = ending_jumps_;
  state_.iram_top = InternalRamTop(chip_type_);
}

std::vector<Debugger::Breakpoint> Debugger::SetLineBreakpoints(
    PlaceFile file, const std::vector<std::uint32_t>& lines) {
  std::vector<Breakpoint> results;
  std::set<std::uint16_t>& addresses = line_breakpoints_[file];
  // The list replaces the file's earlier breakpoints; those of other files stay.
  addresses.clear();
  for (std::uint32_t line : lines) {
    Breakpoint result;
    std::optional<LinePlace> place = table_.LineWithCodeFrom({file, line});
    if (!place) {
      result.message = "no code at this line or after it in its procedure";
      results.push_back(result);
      continue;
    }
    // Only the first of the line's addresses gets the breakpoint, so a line made of several pieces
    // of code stops at that one alone.
    result = {true, place, table_.AddressesOf(*place).front(), ""};
    addresses.insert(result.address);
    results.push_back(result);
  }
  // The result tells of the breakpoints, not of commands, so these wait in outbox_ for the next
  // text sent.
  outbox_ += SyncBreakpoints();
  return results;
}

std::vector<Debugger::Breakpoint> Debugger::SetProcedureBreakpoints(
    const std::vector<std::string>& names) {
  std::vector<Breakpoint> results;
  procedure_breakpoints_.clear();
  for (const std::string& name : names) {
    Breakpoint result;
    const CodeProcedure* procedure = table_.FindProcedure(name);
    if (!procedure) {
      result.message = "no procedure " + name + " in the program";
    } else {
      std::optional<CodePlace> place = table_.PlaceOf(procedure->entry);
      result = {true, place ? std::optional(place->line) : std::nullopt, procedure->entry, ""};
      procedure_breakpoints_.insert(procedure->entry);
    }
    results.push_back(result);
  }
  outbox_ += SyncBreakpoints();
  return results;
}

std::set<std::uint16_t> Debugger::UserAddresses() const {
  std::set<std::uint16_t> addresses = procedure_breakpoints_;
  for (const auto& [file, at] : line_breakpoints_) addresses.insert(at.begin(), at.end());
  return addresses;
}

// Sends only the difference between what is installed and what is wanted. With 0010 and 0020
// installed and 0020 and 0030 wanted, it clears 0010 and sets 0030. An address wanted for two
// reasons is in the set once, and stays until neither needs it.
std::string Debugger::SyncBreakpoints() {
  std::set<std::uint16_t> wanted = UserAddresses();
  wanted.insert(temporary_.begin(), temporary_.end());
  wanted.insert(ending_jumps_.begin(), ending_jumps_.end());
  std::string commands;
  for (std::uint16_t address : installed_)
    if (!wanted.contains(address)) commands += "clear 0x" + Hex4(address) + "\n";
  for (std::uint16_t address : wanted)
    if (!installed_.contains(address)) commands += "break 0x" + Hex4(address) + "\n";
  installed_ = std::move(wanted);
  return commands;
}

std::string Debugger::StopQuestions() const {
  return SpecialRegisterQuestion(chip_type_) + "dump iram 0x00 0x" +
         Hex2(InternalRamTop(chip_type_)) + " 16\nstate\n";
}

// The questions travel with the step, so its report brings the registers and internal RAM that
// StepReported needs.
std::string Debugger::StepCommands(std::uint64_t instructions) const {
  return "step " + Decimal(instructions) + "\n" + StopQuestions();
}

std::string Debugger::Start(bool stop_on_entry) {
  if (stop_on_entry) {
    // Queued before the commands go out, so that Answered takes the reply as the entry stop.
    questions_.push_back({Question::kEntry, 0, 0, nullptr});
    activity_ = Activity::kRunning;  // until the answer has come
    return TakeCommands() + "info registers\n" + StopQuestions();
  }
  return Run({});
}

std::string Debugger::Continue() { return Stopped() ? Run({}) : ""; }

std::string Debugger::Next() { return Stopped() ? StepLine(false) : ""; }

std::string Debugger::StepIn() { return Stopped() ? StepLine(true) : ""; }

std::string Debugger::StepOut() {
  if (!Stopped()) return "";
  std::vector<StackFrame> frames = CallStack();
  // With no caller found there is no return address to stop at, so the program runs freely.
  if (frames.size() < 2 || !frames[1].return_address) return Run({});
  temporary_ = {*frames[1].return_address};
  // From three frames the stop needs a depth of two or less. A deeper recursive call that returns
  // to the same address is passed over.
  return Run({.step = true, .single = false, .depth = frames.size() - 1});
}

std::string Debugger::StepLine(bool into) {
  std::optional<CodePlace> place = table_.PlaceOf(state_.pc);
  // A call to be entered, or code without a known line or procedure, is stepped by one
  // instruction.
  if ((into && CallAt(*code_, state_.pc)) || !place || !place->procedure)
    return Run({.step = true, .single = true, .depth = 0});
  std::vector<StackFrame> frames = CallStack();
  temporary_.clear();
  // Breakpoints go on each instruction of the procedure that belongs to another line, so jumps in
  // either direction are caught, while called procedures run through at full speed.
  for (const LineTable::Instruction& instruction : table_.InstructionsOf(*place->procedure))
    if (instruction.line != place->line) temporary_.insert(instruction.address);
  // Leaving the procedure ends the step as well, at the place it returns to.
  if (frames.size() >= 2 && frames[1].return_address) temporary_.insert(*frames[1].return_address);
  return Run({.step = true, .single = false, .depth = frames.size()});
}

std::string Debugger::RunToLine(LinePlace line) {
  if (!Stopped()) return "";
  std::optional<LinePlace> place = table_.LineWithCodeFrom(line);
  if (!place) return "";
  temporary_ = {table_.AddressesOf(*place).front()};
  // The greatest depth lets the line stop the run however deep the calls are.
  return Run({.step = true, .single = false, .depth = std::numeric_limits<size_t>::max()});
}

std::string Debugger::Pause() {
  if (activity_ != Activity::kRunning) return "";
  // Nothing is sent: the step under way ends by itself, and StepReported then sees the request.
  pause_asked_ = true;
  return "";
}

std::string Debugger::PullPins(int port, std::uint8_t levels) {
  return TakeCommands() + PinsCommand(port, levels);
}

bool Debugger::KeepsAwake() const {
  // A question's answer is followed by a stop, or by the next control.
  if (!questions_.empty()) return true;
  if (activity_ == Activity::kRunning) return Catching();
  return Stopped() && std::chrono::steady_clock::now() - stopped_at_ < kAwakeAfterStop;
}

std::string Debugger::Run(Goal goal) {
  goal_ = goal;
  pause_asked_ = false;
  activity_ = Activity::kRunning;
  // Must come before SyncBreakpoints, which would otherwise keep the leftovers of an earlier step
  // installed.
  if (!goal.step) temporary_.clear();
  // Queued commands go first, since installed_ already counts on them.
  std::string commands = TakeCommands() + SyncBreakpoints();
  in_flight_ = 1;
  if (goal.single) return commands + StepCommands(1);
  commands += StepCommands(NextStepSize(state_.clocks));
  // The next one waits in the console, when no breakpoint can be run past.
  if (!Catching()) commands += AskStep();
  return commands;
}

// True while there is an address the run should stop at. A second step waiting in the console
// would carry the program past it, so Run and StepReported then keep one step under way instead of
// two.
bool Debugger::Catching() const {
  return goal_.step || !temporary_.empty() || !UserAddresses().empty();
}

std::string Debugger::AskStep() {
  ++in_flight_;
  return StepCommands(NextStepSize(state_.clocks));
}

std::uint64_t Debugger::NextStepSize(std::uint64_t clocks) const {
  // At or past the limit this is 1, which keeps the upper bound below at 1 and the clamp valid.
  std::uint64_t left = limit_clocks_ > clocks ? limit_clocks_ - clocks : 1;
  // Rounded up, so that the step reaches the limit: 100 clocks left allow (100 + 11) / 12 = 9
  // instructions, at least 108 clocks.
  return std::clamp<std::uint64_t>(
      step_size_, 1, (left + kShortestInstructionClocks - 1) / kShortestInstructionClocks);
}

std::string Debugger::StepReported(const SimulatorReport& report) {
  if (activity_ != Activity::kRunning) return "";
  --in_flight_;
  if (std::optional<ChipState> state = ChipStateOf(report, InternalRamTop(chip_type_)))
    state_ = *state;
  bool at_breakpoint = report.stop_reason == "Breakpoint";
  // Steps of a run grow or shrink toward kStepTime of s51's time, measured
  // on steps that ran whole: one cut short at a breakpoint took a moment
  // for a part of its instructions, and would make the next ones huge.
  if (!goal_.single && !at_breakpoint && report.host_seconds) {
    double aim = Catching() ? kCatchingStepTime : kStepTime;
    // A step of 0.05 s against an aim of 0.025 s gives 0.5 and halves the next. The floor of 0.001
    // keeps the division from zero, and growth is at most fourfold a step.
    double scale = aim / std::max(*report.host_seconds, 0.001);
    step_size_ = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(static_cast<double>(step_size_) * std::min(scale, 4.0)),
        kFewestInstructions, kMostInstructions);
  }
  // The user's breakpoints come first: they stop at any depth, and count as breakpoints even where
  // a step would end too.
  if (at_breakpoint && UserAddresses().contains(state_.pc)) return Stop(StopReason::kBreakpoint);
  if (goal_.step && goal_.single) return Stop(StopReason::kStep);
  // The depth is checked because a recursive call can reach the same address in an inner frame;
  // the run then goes on.
  if (goal_.step && at_breakpoint && temporary_.contains(state_.pc) &&
      CallStack().size() <= goal_.depth)
    return Stop(StopReason::kStep);
  // A step still asked for runs on from here: the stop waits for its report.
  if (pause_asked_) return in_flight_ > 0 ? "" : Stop(StopReason::kPause);
  // One step still waiting is topped up to two, so that s51 has work while this report is handled.
  if (!Catching()) return in_flight_ > 1 ? TakeCommands() : TakeCommands() + AskStep();
  return in_flight_ > 0 ? TakeCommands() : TakeCommands() + AskStep();
}

std::optional<std::string> Debugger::Answered(const SimulatorReport& report) {
  if (questions_.empty()) return std::nullopt;
  // Taken off the queue before the answer is called, since the answer may ask the next question.
  Question question = std::move(questions_.front());
  questions_.pop_front();
  if (question.kind == Question::kEntry) {
    if (std::optional<ChipState> state = ChipStateOf(report, InternalRamTop(chip_type_)))
      state_ = *state;
    return Stop(StopReason::kEntry);
  }
  // Bytes the dump does not show stay 0, and the answer gets count bytes in either case.
  std::vector<std::uint8_t> bytes(question.count, 0);
  for (std::uint32_t i = 0; i < question.count; ++i)
    if (auto found = report.dumped.find(question.start + i); found != report.dumped.end())
      bytes[i] = found->second;
  question.answer(std::move(bytes));
  return TakeCommands();
}

std::string Debugger::Stop(StopReason reason) {
  activity_ = Activity::kStopped;
  pause_asked_ = false;
  // Their breakpoints stay installed in s51 until the next SyncBreakpoints, which finds them no
  // longer wanted.
  temporary_.clear();
  stopped_at_ = std::chrono::steady_clock::now();
  // Called once the stop is recorded; commands it leaves in outbox_ go out with the return below.
  stopped_(reason);
  return TakeCommands();
}

std::string Debugger::ReadExternalRam(std::uint32_t start, std::uint32_t count,
                                      std::function<void(std::vector<std::uint8_t>)> answer) {
  // An empty range has no last address to name in the dump command, so it is answered at once.
  if (count == 0) {
    answer({});
    return "";
  }
  questions_.push_back({Question::kExternalRam, start, count, std::move(answer)});
  // The dump names its last address, not a count: 0x20 bytes from 0x0100 end at 0x011F.
  return TakeCommands() + "dump xram 0x" + Hex4(start) + " 0x" + Hex4(start + count - 1) +
         " 16\nstate\n";
}

std::string Debugger::TakeCommands() {
  std::string commands = std::move(outbox_);
  outbox_.clear();
  return commands;
}

std::vector<StackFrame> Debugger::CallStack() const { return CallStackOf(state_, table_, *code_); }

std::uint8_t Debugger::CodeByte(std::uint32_t address) const {
  // The range is tested first, as present is indexed by the address. Code memory that holds
  // nothing reads as 0xFF.
  if (address >= kCodeSpace || !code_->present[address]) return 0xFF;
  return code_->bytes[address];
}

}  // namespace merrow
