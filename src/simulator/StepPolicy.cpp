#include "simulator/StepPolicy.h"

#include <algorithm>

#include "common/TextRules.h"
#include "simulator/SimulatorSession.h"

namespace merrow {
namespace {

/// The clock cycles of the longest 8051 instruction (MUL, DIV: four
/// machine cycles of twelve) and of the shortest (one machine cycle).
constexpr std::uint64_t kLongestInstructionClocks = 4 * 12;
constexpr std::uint64_t kShortestInstructionClocks = 12;
/// The most instructions one step runs, so that a step stays a number s51
/// reads and a time limit of hours still gets looked at now and then.
constexpr std::uint64_t kLongestStep = 100'000'000;

/// The SFR addresses of the ports P0 to P3.
constexpr const char* kPortAddresses[] = {"0x80", "0x90", "0xa0", "0xb0"};
/// The stack pointer's, asked with the ports: a profile tells a return
/// from a jump by it.
constexpr const char* kStackPointerAddress = "0x81";

}  // namespace

void StepPolicy::PullPins(int, std::uint8_t) {}

std::optional<std::string> StepPolicy::Answered(const SimulatorReport&) { return std::nullopt; }

void StepPolicy::InputSent(std::uint64_t) {}

std::string StepCommands(std::uint64_t instructions) {
  return "step " + Decimal(std::clamp<std::uint64_t>(instructions, 1, kLongestStep)) +
         "\nget sfr " + kPortAddresses[0] + " " + kPortAddresses[1] + " " + kPortAddresses[2] +
         " " + kPortAddresses[3] + " " + kStackPointerAddress + "\nstate\n";
}

std::vector<std::string> UnwatchedSteps::SerialArguments(const SimulatorRun& run) const {
  std::string serial = std::string("out=") + simulator_files::kSerialOutput;
  if (!run.serial_input.empty())
    serial = std::string("in=") + simulator_files::kSerialInput + "," + serial;
  return {"-S", serial};
}

bool UnwatchedSteps::ChecksInputOften(const SimulatorRun& run) const {
  return !run.serial_input.empty();
}

/// The command file's step: half of what surely stays within the limit, so
/// that the other half can wait behind it in the console.
std::uint64_t CommandFileInstructions(std::uint64_t limit_clocks) {
  return std::clamp<std::uint64_t>(limit_clocks / kLongestInstructionClocks / 2, 1, kLongestStep);
}

std::string UnwatchedSteps::CommandFileStep(std::uint64_t limit_clocks) const {
  return StepCommands(CommandFileInstructions(limit_clocks));
}

std::string UnwatchedSteps::FirstCommands(std::uint64_t limit_clocks) {
  waiting_.assign(1, CommandFileInstructions(limit_clocks));
  return MoreSteps(0, limit_clocks);
}

std::string UnwatchedSteps::AskStep(std::uint64_t instructions) {
  waiting_.push_back(instructions);
  return StepCommands(instructions);
}

std::string UnwatchedSteps::NextSteps(const SimulatorReport& report, std::uint64_t limit_clocks) {
  if (!waiting_.empty()) waiting_.pop_front();
  return MoreSteps(*report.clocks, limit_clocks);
}

std::string UnwatchedSteps::MoreSteps(std::uint64_t clocks, std::uint64_t limit_clocks) {
  std::uint64_t left = limit_clocks - clocks;
  // What the steps still waiting may take at the most.
  std::uint64_t promised = 0;
  for (std::uint64_t instructions : waiting_) promised += instructions * kLongestInstructionClocks;
  std::string commands;
  while (waiting_.size() < 2 && promised < left) {
    std::uint64_t instructions = (left - promised) / kLongestInstructionClocks;
    if (instructions == 0) {
      // Less than the longest instruction is left: one at a time, once
      // nothing waits, until the limit is reached.
      if (waiting_.empty()) commands += AskStep(1);
      break;
    }
    // Nothing waits: half now, so that the other half can wait behind it.
    if (waiting_.empty() && instructions > 1) instructions /= 2;
    commands += AskStep(std::min(instructions, kLongestStep));
    promised += waiting_.back() * kLongestInstructionClocks;
  }
  return commands;
}

std::string UnwatchedSteps::Finish() { return ""; }

bool UnwatchedSteps::KeepsAwake() const {
  std::uint64_t waiting = 0;
  for (std::uint64_t instructions : waiting_) waiting += instructions;
  return waiting < kAwakeBelow;
}

std::vector<std::string> WatchedSteps::SerialArguments(const SimulatorRun&) const {
  return serial_.arguments;
}

bool WatchedSteps::ChecksInputOften(const SimulatorRun&) const { return true; }

std::string WatchedSteps::CommandFileStep(std::uint64_t) const {
  // It would go unwatched.
  return "";
}

std::string WatchedSteps::FirstCommands(std::uint64_t limit_clocks) {
  // Two steps at once: while s51 runs one, the next waits in its console.
  std::string first = NextStep(std::nullopt, limit_clocks);
  return first + NextStep(std::nullopt, limit_clocks);
}

std::string WatchedSteps::InputCheck(std::uint64_t ahead) {
  // The command file turns the look on, for s51's flow control with it.
  bool wanted = serial_.checks_input_always || ahead < check_input_until_;
  if (wanted == checking_input_) return "";
  checking_input_ = wanted;
  return std::string("expr uart0_check_often=") + (wanted ? "1" : "0") + "\n";
}

void WatchedSteps::InputSent(std::uint64_t clocks) {
  check_input_until_ = std::max(check_input_until_, ahead_ + clocks);
}

std::string WatchedSteps::NextSteps(const SimulatorReport& report, std::uint64_t limit_clocks) {
  return NextStep(report, limit_clocks);
}

std::string WatchedSteps::NextStep(const std::optional<SimulatorReport>& report,
                                   std::uint64_t limit_clocks) {
  // Where the step that waits will have brought the run, at the program's
  // clock cycles per instruction so far (before the first report: as if
  // each instruction were the longest).
  std::uint64_t per_instruction = kLongestInstructionClocks;
  if (report && report->instructions && *report->instructions > 0)
    per_instruction = std::max<std::uint64_t>(*report->clocks / *report->instructions,
                                              kShortestInstructionClocks);
  std::uint64_t ahead = (report ? *report->clocks : 0) + waiting_step_ * per_instruction;
  std::uint64_t left = limit_clocks > ahead ? limit_clocks - ahead : 0;
  std::string check = InputCheck(ahead);
  std::uint64_t most =
      checking_input_ && !serial_.checks_input_always ? kInputCheckStep : kWatchedStep;
  waiting_step_ =
      std::clamp<std::uint64_t>((left + per_instruction - 1) / per_instruction, 1, most);
  ahead_ = ahead + waiting_step_ * per_instruction;
  std::string commands = std::move(pins_);
  pins_.clear();
  return commands + check + StepCommands(waiting_step_);
}

std::string PinsCommand(int port, std::uint8_t levels) {
  return "expr pins" + Decimal(static_cast<std::uint64_t>(port)) + "=0x" + Hex2(levels) + "\n";
}

void WatchedSteps::PullPins(int port, std::uint8_t levels) { pins_ += PinsCommand(port, levels); }

std::string WatchedSteps::Finish() {
  std::string commands;
  for (const char* address : kPortAddresses)
    commands += std::string("dump sfr ") + address + " " + address + "\n";
  // "quit" would end only this console.
  return commands + "kill\n";
}

}  // namespace merrow
