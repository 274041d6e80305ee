#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/SimulatorReport.h"
#include "simulator/SimulatorRun.h"

namespace merrow {

/// How a session's run goes in steps of instructions, and where its serial
/// port is: chosen when the session is made. s51 has no stop at a simulated
/// time, so a run goes in steps, each reporting the ports and the state
/// (StepCommands), until the limit, an ending jump or a stop.
class StepPolicy {
 public:
  virtual ~StepPolicy() = default;

  /// The serial port's arguments to s51.
  virtual std::vector<std::string> SerialArguments(const SimulatorRun& run) const = 0;
  /// True when s51 is to look at the serial input at every cycle, and
  /// hold back what comes while the program has not taken the last byte.
  virtual bool ChecksInputOften(const SimulatorRun& run) const = 0;
  /// The step at the end of the command file, which costs no wait for the
  /// console; empty for none.
  virtual std::string CommandFileStep(std::uint64_t limit_clocks) const = 0;
  /// What to write to the console once s51 runs.
  virtual std::string FirstCommands(std::uint64_t limit_clocks) = 0;
  /// The commands after the step `report` tells of, which left time to
  /// run; empty when a step asked for already goes on from there.
  virtual std::string NextSteps(const SimulatorReport& report, std::uint64_t limit_clocks) = 0;
  /// The run is over: the commands that end it, empty when the front end
  /// is to end the simulator itself.
  virtual std::string Finish() = 0;
  /// True when the outcome's ports are those of the dump that Finish asks
  /// for, not the last step's.
  virtual bool PortsFromFinish() const = 0;
  /// From the next step on, the outside holds the pins of port `port` as
  /// `levels` says; a run nobody watches has no outside.
  virtual void PullPins(int port, std::uint8_t levels);
  /// A report that tells of no step: the answer to questions the policy
  /// asked between steps, ended by a state report. The commands to write
  /// next; nothing when the policy asked none, and the report is a step's.
  virtual std::optional<std::string> Answered(const SimulatorReport& report);
  /// Bytes were sent to the serial input that the program needs `clocks`
  /// clock cycles to take; a policy whose s51 does not look at the input
  /// at every cycle has it look so for that long.
  virtual void InputSent(std::uint64_t clocks);
  /// True while s51 is to be kept from its 100 ms nap: when it finds its
  /// console empty it sleeps that long, so a command that comes in answer
  /// to a report, or from a person, would wait for the nap's end.
  virtual bool KeepsAwake() const { return false; }
};

/// The command that holds the pins of port `port` (0 to 3) as `levels`
/// says from the next instruction on: a 0 bit pulls its pin low.
std::string PinsCommand(int port, std::uint8_t levels);

/// The commands of one step of `instructions` (at most a hundred million,
/// so that s51 reads the number): run on, then report the ports, the stack
/// pointer and the state.
std::string StepCommands(std::uint64_t instructions);

/// A run nobody watches, as merrow-cli simulate makes it: the serial port
/// on files (kSerialInput, kSerialOutput). No step may pass the limit, even
/// if every instruction took the longest time (four machine cycles), so
/// that the run stops at the same instruction every time and nothing runs
/// past it: the first step, in the command file, is as long as that
/// allows; then two steps are kept waiting in the console, each as long as
/// allows the steps before it, since s51 reads its console only every
/// 100 ms when none waits. When less than the longest instruction is left,
/// single instructions follow until the limit is reached; the last ends
/// past it by less than one instruction. While the steps waiting are short,
/// s51 is kept awake (KeepsAwake). The front end ends the simulator once
/// the run is over.
class UnwatchedSteps : public StepPolicy {
 public:
  std::vector<std::string> SerialArguments(const SimulatorRun& run) const override;
  bool ChecksInputOften(const SimulatorRun& run) const override;
  std::string CommandFileStep(std::uint64_t limit_clocks) const override;
  std::string FirstCommands(std::uint64_t limit_clocks) override;
  std::string NextSteps(const SimulatorReport& report, std::uint64_t limit_clocks) override;
  std::string Finish() override;
  bool PortsFromFinish() const override { return false; }
  bool KeepsAwake() const override;

  /// Kept awake while the steps waiting hold fewer instructions than this,
  /// some milliseconds of s51's time: it would be through them before the
  /// next step comes, and nap. So go the run's approach to its limit, whose
  /// steps halve each time (the more of them when pass counts stop steps
  /// short), and the question at the end. Longer steps leave it no time to
  /// nap, and would only pay for the commands that keep it awake.
  static constexpr std::uint64_t kAwakeBelow = 100'000;

 private:
  std::string AskStep(std::uint64_t instructions);
  /// The steps to ask for at `clocks` into the run, behind those waiting.
  std::string MoreSteps(std::uint64_t clocks, std::uint64_t limit_clocks);

  /// The instructions of each step asked for and not reported yet, the
  /// command file's one first.
  std::deque<std::uint64_t> waiting_;
};

/// Where a watched run's serial port is: s51's arguments for it, and
/// whether s51 is to look at its input at every cycle throughout.
struct WatchedSerial {
  std::vector<std::string> arguments;
  /// False for an input whose look at every cycle costs much more than the
  /// cycle (s51.exe's no-wait standard input under wine): s51 then looks at
  /// it so only while sent bytes are due to reach the program
  /// (StepPolicy::InputSent), else now and then.
  bool checks_input_always = true;
};

/// A run a person watches, as the window makes it: the serial port on the
/// terminal at `terminal` (a pseudo-terminal's path), or where `serial`
/// says, so that what the program sends shows and what the person types
/// reaches it as it comes;
/// steps of at most kWatchedStep instructions, each reporting the ports;
/// always the next step waiting in the console, which s51 would otherwise
/// read only after a nap of 100 ms; pins pulled from outside. It ends by
/// the commands Finish gives.
class WatchedSteps : public StepPolicy {
 public:
  /// The most instructions a step takes: some tens of milliseconds of the
  /// host's time (a watched run goes at about the speed of the real chip,
  /// since s51 looks at the terminal at every cycle), so that what the
  /// window shows changes often enough and a pin pulled low takes effect
  /// at once.
  static constexpr std::uint64_t kWatchedStep = 20'000;
  /// The most while s51 looks at a costly input at every cycle
  /// (WatchedSerial::checks_input_always false), where a step costs many
  /// times as much of the host's time: so that Stop and a pin pulled still
  /// take effect within a second or so.
  static constexpr std::uint64_t kInputCheckStep = 2'000;

  explicit WatchedSteps(const std::string& terminal) : serial_{{"-s", terminal}} {}
  explicit WatchedSteps(WatchedSerial serial) : serial_(std::move(serial)) {}

  std::vector<std::string> SerialArguments(const SimulatorRun& run) const override;
  bool ChecksInputOften(const SimulatorRun& run) const override;
  std::string CommandFileStep(std::uint64_t limit_clocks) const override;
  std::string FirstCommands(std::uint64_t limit_clocks) override;
  std::string NextSteps(const SimulatorReport& report, std::uint64_t limit_clocks) override;
  std::string Finish() override;
  bool PortsFromFinish() const override { return true; }
  void PullPins(int port, std::uint8_t levels) override;
  void InputSent(std::uint64_t clocks) override;

 private:
  /// The next step after `report` (nothing before the first), while the
  /// one given last has yet to run: as long as kWatchedStep, or as what is
  /// left of the limit asks for.
  std::string NextStep(const std::optional<SimulatorReport>& report, std::uint64_t limit_clocks);

  /// The command that turns s51's look at the input at every cycle on or
  /// off before the step that will begin at `ahead` clock cycles into the
  /// run, when that is to change; empty when not.
  std::string InputCheck(std::uint64_t ahead);

  WatchedSerial serial_;
  /// The instructions of the step that waits to run, and the pins to set
  /// before the next step.
  std::uint64_t waiting_step_ = 0;
  std::string pins_;
  /// Where the run stands when the next step begins; whether s51 looks at
  /// the input at every cycle then, and until where it is to.
  std::uint64_t ahead_ = 0;
  bool checking_input_ = true;
  std::uint64_t check_input_until_ = 0;
};

}  // namespace merrow
