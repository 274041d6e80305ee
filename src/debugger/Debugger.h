#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "debugger/CallStack.h"
#include "debugger/ChipState.h"
#include "debugger/LineTable.h"
#include "memory/CodeMemory.h"
#include "simulator/SimulatorSession.h"
#include "simulator/StepPolicy.h"

namespace merrow {

/// Stops a program that runs in the simulator at the lines its user wrote:
/// breakpoints by line or procedure, continue, next, step in, step out and
/// pause, and what the chip holds at each stop. It steers the simulator's
/// one session through the step policy it makes (MakeStepPolicy): the
/// session loads the program, keeps its breakpoints on the ending jumps and
/// ends the run as simulate does; the debugger decides each step.
///
/// A run goes in steps of some tens of milliseconds of s51's time: it does
/// not read its console while a step runs, so a pause takes effect at the
/// end of one. With no breakpoint to stop at, the next step always waits
/// in the console, as simulate's do. With breakpoints, a step asked for
/// before the one before had ended would run on past a breakpoint hit;
/// each is asked for once the one before has reported, while the session
/// keeps s51 awake (KeepsAwake), as it does for a while after each stop,
/// so that neither waits for s51's nap. A step of a line runs to temporary
/// breakpoints on the other instructions of its procedure and on the
/// return address, so that a loop on one line or a call costs no round
/// trip per instruction.
///
/// Each control gives the commands to write to the console now; what a
/// call leaves to write later is taken with TakeCommands.
class Debugger {
 public:
  enum class StopReason { kEntry, kBreakpoint, kStep, kPause };
  using StopSink = std::function<void(StopReason reason)>;

  /// Over the program's line table; `stopped` is told of each stop.
  Debugger(LineTable table, StopSink stopped);

  /// The step policy to make the session with, which reports to this
  /// debugger; then Attach the session. The debugger outlives the session.
  /// The serial port is on files, as an unwatched run has it; or, given a
  /// `terminal`, on that terminal as a watched run has it, and the run
  /// ends as a watched run does.
  std::unique_ptr<StepPolicy> MakeStepPolicy(std::optional<std::string> terminal = std::nullopt);
  /// Takes the session's program, chip, limit and ending jumps.
  void Attach(const SimulatorSession& session);

  const LineTable& Table() const { return table_; }

  /// What came of one breakpoint asked for.
  struct Breakpoint {
    bool verified = false;
    /// Where it stands: the line asked for, or the next line with code.
    std::optional<LinePlace> line;
    std::uint16_t address = 0;
    /// Why it is not verified.
    std::string message;
  };
  /// The breakpoints in `file` become those at `lines`, each at its line's
  /// first address; a line without code moves to the next line with code in
  /// the same procedure, or is not verified.
  std::vector<Breakpoint> SetLineBreakpoints(PlaceFile file,
                                             const std::vector<std::uint32_t>& lines);
  /// The breakpoints on procedures become those at the entries of `names`.
  std::vector<Breakpoint> SetProcedureBreakpoints(const std::vector<std::string>& names);

  /// Begins the run from the reset: stopped there when `stop_on_entry`,
  /// else running to the first breakpoint.
  std::string Start(bool stop_on_entry);
  std::string Continue();
  /// To the next line in the same procedure, over calls; or to the caller.
  std::string Next();
  /// Into the procedure a call on this line calls; else as Next.
  std::string StepIn();
  /// To the caller, once the procedure has returned; a procedure without a
  /// caller runs on.
  std::string StepOut();
  /// Runs to the first address of `line`, or of the next line with code
  /// in its procedure, unless a breakpoint comes first: a breakpoint that
  /// goes when the run stops. Nothing when no such line has code.
  std::string RunToLine(LinePlace line);
  /// Stops a run at the end of the step that runs now.
  std::string Pause();
  /// From the next instruction on, the outside holds the pins of `port`
  /// (0 to 3) as `levels` says: the command to write now.
  std::string PullPins(int port, std::uint8_t levels);
  /// Asks for `count` bytes of external RAM from `start`; `answer` takes
  /// them once s51 has said them. Only while stopped.
  std::string ReadExternalRam(std::uint32_t start, std::uint32_t count,
                              std::function<void(std::vector<std::uint8_t> bytes)> answer);
  /// The commands that the calls since the last take left to write.
  std::string TakeCommands();
  /// True while s51 is to stay awake: a run whose steps are asked for one
  /// by one, a question waiting for its answer, and for kAwakeAfterStop
  /// after each stop, the time a person may take between two steps. Past
  /// that, s51 naps, and the next control can wait up to 100 ms; awake,
  /// s51 takes a core of the host.
  bool KeepsAwake() const;
  static constexpr std::chrono::seconds kAwakeAfterStop{60};

  bool Stopped() const { return activity_ == Activity::kStopped; }
  /// The chip at the last stop.
  const ChipState& State() const { return state_; }
  std::vector<StackFrame> CallStack() const;
  /// A byte of code memory; 0xFF where the program writes none.
  std::uint8_t CodeByte(std::uint32_t address) const;
  /// The simulator's chip type ("8052").
  const std::string& ChipType() const { return chip_type_; }

  /// For the step policy: a step's report, and an answer between steps
  /// (nothing when no question waits for one).
  std::string StepReported(const SimulatorReport& report);
  std::optional<std::string> Answered(const SimulatorReport& report);

 private:
  enum class Activity { kIdle, kStopped, kRunning };
  /// What a run goes for: a breakpoint (continue), or a step's stop.
  struct Goal {
    bool step = false;
    /// A step of one instruction: its report ends it.
    bool single = false;
    /// A temporary breakpoint ends a step only at a call depth of at most this.
    size_t depth = 0;
  };
  struct Question {
    enum Kind { kEntry, kExternalRam } kind;
    std::uint32_t start = 0;
    std::uint32_t count = 0;
    std::function<void(std::vector<std::uint8_t>)> answer;
  };

  std::string Run(Goal goal);
  /// A step over the line the program stands at, or into a call there.
  std::string StepLine(bool into);
  std::string Stop(StopReason reason);
  std::string StepCommands(std::uint64_t instructions) const;
  std::string StopQuestions() const;
  /// The commands that bring s51's breakpoints to the user's and the
  /// temporary ones.
  std::string SyncBreakpoints();
  std::set<std::uint16_t> UserAddresses() const;
  /// How many instructions the next step of a run takes: about kStepTime.
  std::uint64_t NextStepSize(std::uint64_t clocks) const;
  /// True when the run has breakpoints to stop at, so that no step may be
  /// asked for before the one before has reported.
  bool Catching() const;
  /// Asks for the next step of a run.
  std::string AskStep();

  LineTable table_;
  StopSink stopped_;
  std::unique_ptr<CodeMemory> code_;
  std::string chip_type_ = "8052";
  std::uint64_t limit_clocks_ = 0;
  std::set<std::uint16_t> ending_jumps_;

  std::map<PlaceFile, std::set<std::uint16_t>> line_breakpoints_;
  std::set<std::uint16_t> procedure_breakpoints_;
  std::set<std::uint16_t> temporary_;
  std::set<std::uint16_t> installed_;

  Activity activity_ = Activity::kIdle;
  Goal goal_;
  bool pause_asked_ = false;
  ChipState state_;
  std::deque<Question> questions_;
  std::string outbox_;

  /// The instructions of a run's steps, grown or shrunk so that each takes
  /// about kStepTime of s51's; the steps asked for and not reported yet;
  /// when the program stopped last.
  std::uint64_t step_size_ = 20'000;
  int in_flight_ = 0;
  std::chrono::steady_clock::time_point stopped_at_;
};

}  // namespace merrow
