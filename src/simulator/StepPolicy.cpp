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

}  // namespace

void StepPolicy::PullPins(int, std::uint8_t) {}

std::string StepCommands(std::uint64_t instructions) {
  return "step " + Decimal(std::clamp<std::uint64_t>(instructions, 1, kLongestStep)) +
         "\nget sfr " + kPortAddresses[0] + " " + kPortAddresses[1] + " " + kPortAddresses[2] +
         " " + kPortAddresses[3] + "\nstate\n";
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

std::string UnwatchedSteps::CommandFileStep(std::uint64_t limit_clocks) const {
  return StepCommands(limit_clocks / kLongestInstructionClocks);
}

std::string UnwatchedSteps::FirstCommands(std::uint64_t) { return ""; }

std::string UnwatchedSteps::AskStep(std::uint64_t instructions) {
  ++steps_asked_;
  return StepCommands(instructions);
}

std::string UnwatchedSteps::NextSteps(const SimulatorReport& report, std::uint64_t limit_clocks) {
  // A step already asked for goes on from here.
  if (++steps_reported_ < steps_asked_) return "";
  std::uint64_t left = limit_clocks - *report.clocks;
  auto instructions_of = [&](std::uint64_t clocks_each) {
    return (left + clocks_each - 1) / clocks_each;
  };
  // Steps too long for one go, like the first one, cannot pass the limit.
  if (instructions_of(kLongestInstructionClocks) > kLongestStep) return AskStep(kLongestStep);
  if (!aimed_ && report.instructions && *report.instructions > 0) {
    // Aimed by the clock cycles per instruction so far, with a short step
    // behind it for when the program now runs a little faster.
    aimed_ = true;
    std::uint64_t per_instruction =
        std::max(*report.clocks / *report.instructions, kShortestInstructionClocks);
    return AskStep(instructions_of(per_instruction)) +
           AskStep(instructions_of(kShortestInstructionClocks * 20));
  }
  // Surely reaches the limit: no instruction is shorter.
  return AskStep(instructions_of(kShortestInstructionClocks));
}

std::string UnwatchedSteps::Finish() { return ""; }

std::vector<std::string> WatchedSteps::SerialArguments(const SimulatorRun&) const {
  return {"-s", terminal_};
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
  waiting_step_ =
      std::clamp<std::uint64_t>((left + per_instruction - 1) / per_instruction, 1, kWatchedStep);
  std::string commands = std::move(pins_);
  pins_.clear();
  return commands + StepCommands(waiting_step_);
}

void WatchedSteps::PullPins(int port, std::uint8_t levels) {
  pins_ += "expr pins" + Decimal(static_cast<std::uint64_t>(port)) + "=0x" + Hex2(levels) + "\n";
}

std::string WatchedSteps::Finish() {
  std::string commands;
  for (const char* address : kPortAddresses)
    commands += std::string("dump sfr ") + address + " " + address + "\n";
  // "quit" would end only this console.
  return commands + "kill\n";
}

}  // namespace merrow
