#include "simulator/SimulatorSession.h"

#include <algorithm>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/TextRules.h"
#include "memory/IntelHex.h"
#include "simulator/EndingJumps.h"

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

SimulatorSession::SimulatorSession(SimulatorRun run) : run_(std::move(run)) {
  HexImage image = ReadIntelHex(run_.program);
  // Read once more, whole, for the simulator's copy: gone or unreadable
  // since, it fails as a file does.
  if (FileRead read = ReadWholeFile(run_.program, program_bytes_); read != FileRead::kRead) {
    int code = read == FileRead::kMissing ? 2 : 5;
    throw Failure(code, FileFailureText(code), run_.program);
  }
  ending_jumps_ = FindEndingJumps(image);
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
  if (!run_.serial_input.empty() || terminal_) {
    // Without these, s51 reads an input file (or a terminal) only now and
    // then, and drops what comes while the program has not taken the last
    // byte yet.
    commands += "expr uart0_check_often=1\n";
    commands += "expr uart0_flowctrl=1\n";
  }
  commands += std::string("load \"") + simulator_files::kProgram + "\"\n";
  for (std::uint16_t address : ending_jumps_) commands += "break 0x" + Hex4(address) + "\n";
  // The first step costs no wait for the console when it is here; a
  // watched run's would go unwatched.
  if (terminal_) return commands;
  return commands + StepText(FirstStep());
}

LaunchRequest SimulatorSession::Request(const std::string& simulator,
                                        const std::string& folder) const {
  std::string serial = std::string("out=") + simulator_files::kSerialOutput;
  if (!run_.serial_input.empty())
    serial = std::string("in=") + simulator_files::kSerialInput + "," + serial;
  LaunchRequest request;
  request.file = simulator;
  request.directory = folder;
  request.file_arguments = {"-q", "-b",
                            "-t", ChipType(run_.chip).s51_type,
                            "-X", Decimal(run_.clock_hz),
                            "-C", simulator_files::kCommands};
  if (terminal_) {
    request.file_arguments.insert(request.file_arguments.end(), {"-s", *terminal_});
  } else {
    request.file_arguments.insert(request.file_arguments.end(), {"-S", serial});
  }
  return request;
}

void SimulatorSession::Watch(std::string terminal) { terminal_ = std::move(terminal); }

void SimulatorSession::PullPins(int port, std::uint8_t levels) {
  pins_ += "expr pins" + Decimal(static_cast<std::uint64_t>(port)) + "=0x" + Hex2(levels) + "\n";
}

std::string SimulatorSession::FirstCommands() {
  // A watched run gives two steps at once: while s51 runs one, the next
  // waits in its console. An unwatched one's first is in the command file.
  if (terminal_) return WatchedStep(std::nullopt) + WatchedStep(std::nullopt);
  return "";
}

std::string SimulatorSession::WatchedStep(const std::optional<SimulatorReport>& report) {
  // Where the step that waits will have brought the run, at the program's
  // clock cycles per instruction so far (before the first report: as if
  // each instruction were the longest).
  std::uint64_t per_instruction = kLongestInstructionClocks;
  if (report && report->instructions && *report->instructions > 0)
    per_instruction = std::max<std::uint64_t>(*report->clocks / *report->instructions,
                                              kShortestInstructionClocks);
  std::uint64_t ahead = (report ? *report->clocks : 0) + waiting_step_ * per_instruction;
  std::uint64_t left = limit_clocks_ > ahead ? limit_clocks_ - ahead : 0;
  waiting_step_ =
      std::clamp<std::uint64_t>((left + per_instruction - 1) / per_instruction, 1, kWatchedStep);
  std::string commands = std::move(pins_);
  pins_.clear();
  return commands + StepText(waiting_step_);
}

std::string SimulatorSession::Stop() {
  if (finished_) return "";
  return Finish(SimulationOutcome::kStopped);
}

std::uint64_t SimulatorSession::FirstStep() const {
  return limit_clocks_ / kLongestInstructionClocks;
}

std::string SimulatorSession::StepText(std::uint64_t instructions) {
  return "step " + Decimal(std::clamp<std::uint64_t>(instructions, 1, kLongestStep)) +
         "\nget sfr " + kPortAddresses[0] + " " + kPortAddresses[1] + " " + kPortAddresses[2] +
         " " + kPortAddresses[3] + "\nstate\n";
}

std::string SimulatorSession::AskStep(std::uint64_t instructions) {
  ++steps_asked_;
  return StepText(instructions);
}

std::string SimulatorSession::NextSteps(const SimulatorReport& report) {
  std::uint64_t left = limit_clocks_ - *report.clocks;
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

std::string SimulatorSession::TakeConsole(std::string_view bytes) {
  console_.append(bytes);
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
    SimulatorReport report = ReadSimulatorReport(std::string_view(console_).substr(0, state_end));
    console_.erase(0, state_end + 1);
    commands += StepDone(report);
  }
  return commands;
}

std::string SimulatorSession::StepDone(const SimulatorReport& report) {
  if (!report.pc || !report.clocks || !report.seconds ||
      !std::all_of(report.ports.begin(), report.ports.end(), [](auto port) { return port; }))
    return Finish(SimulationOutcome::kFailed, "the simulator did not report its state");
  std::uint64_t before = last_step_ ? *last_step_->clocks : 0;
  last_step_ = report;
  if (std::binary_search(ending_jumps_.begin(), ending_jumps_.end(), *report.pc))
    return Finish(SimulationOutcome::kProgramEnded);
  if (*report.clocks >= limit_clocks_) return Finish(SimulationOutcome::kTimeLimit);
  if (*report.clocks <= before)
    return Finish(SimulationOutcome::kFailed, "the simulator stopped at " + Hex4(*report.pc) +
                                                  ": " +
                                                  report.stop_reason.value_or("no reason given"));
  if (terminal_) return WatchedStep(report);
  // A step already asked for goes on from here.
  if (++steps_reported_ < steps_asked_) return "";
  return NextSteps(report);
}

std::string SimulatorSession::Finish(SimulationOutcome::Kind kind, std::string problem) {
  kind_ = kind;
  problem_ = std::move(problem);
  finished_ = true;
  console_.clear();
  // An unwatched run has what it needs; the front end ends the simulator.
  if (!terminal_) return "";
  std::string commands;
  for (const char* address : kPortAddresses)
    commands += std::string("dump sfr ") + address + " " + address + "\n";
  // "quit" would end only this console.
  return commands + "kill\n";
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
  // A watched run's ports are those of the dump after its last step; an
  // unwatched one's those of the step that ended it.
  SimulatorReport ports = terminal_ || !last_step_ ? ReadSimulatorReport(console_) : *last_step_;
  for (size_t i = 0; i < outcome.ports.size(); ++i) {
    if (!ports.ports[i]) return failed("the simulator did not report the port P" + Decimal(i));
    outcome.ports[i] = *ports.ports[i];
  }
  outcome.kind = kind_;
  if (!last_step_) return outcome;  // stopped before the first step's report
  outcome.pc = *last_step_->pc;
  outcome.clocks = *last_step_->clocks;
  outcome.seconds = *last_step_->seconds;
  return outcome;
}

}  // namespace merrow
