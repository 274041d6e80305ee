#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/SimulatorReport.h"
#include "simulator/SimulatorRun.h"
#include "tools/LaunchFile.h"

namespace merrow {

/// A file a run needs in its private folder, where the simulator runs.
struct SimulatorFile {
  std::string name;
  std::string bytes;
};

/// The names the simulator is given, in the run's folder: so that no path
/// of the user's (blanks, quotes) reaches its command parser.
namespace simulator_files {
inline constexpr const char* kCommands = "commands";
inline constexpr const char* kProgram = "program.hex";
inline constexpr const char* kSerialInput = "serial-in";
/// Where the simulator writes the serial output: the front end makes it,
/// a FIFO that it reads as the program sends.
inline constexpr const char* kSerialOutput = "serial-out";
}  // namespace simulator_files

/// What s51 writes to a terminal it holds as it ends (mouse and locator
/// reports off, the terminal reset): none of the program's bytes, so a
/// watched run's terminal leaves it out.
inline constexpr std::string_view kTerminalFarewell = "\x1b[?9l\x1b[0;0'z\x1b[!p";

/// How a simulator run ended.
struct SimulationOutcome {
  enum Kind {
    /// The program reached a jump to itself that no condition guards.
    kProgramEnded,
    /// The simulated time reached the run's limit.
    kTimeLimit,
    /// The simulator failed, or said something that makes no sense here.
    kFailed,
    /// The person watching the run stopped it (SimulatorSession::Stop).
    kStopped,
  } kind = kFailed;
  std::uint32_t pc = 0;
  std::uint64_t clocks = 0;
  double seconds = 0;
  std::array<std::uint8_t, 4> ports{};
  /// For kFailed: why, as a line of text.
  std::string problem;
};

/// One run of a program in s51, as data and as a dialogue with its console,
/// for a front end to carry out: write Files() into a private folder, start
/// Request() with its standard input and output on pipes, write
/// FirstCommands(), hand each piece of what it prints to TakeConsole() and
/// write what that gives back. Once Finished(), an unwatched run is to be
/// ended by the front end (s51 waits for more commands); a watched one ends
/// by the commands it gave last. Outcome() then says how the run went. The
/// serial output comes from kSerialOutput meanwhile; s51 writes each byte
/// as the program sends it, so all of it is there once a step's report has
/// come.
///
/// s51 has no stop at a simulated time, so the run goes in steps of
/// instructions, each reporting the ports and the state: for a run nobody
/// watches, the first one, in the command file, as long as no program can
/// pass the limit in (an instruction takes at most four machine cycles);
/// then one as long as the program's clock cycles per instruction so far
/// ask for, with a short one behind it; and when still needed, one as long
/// as surely reaches the limit. s51 reads its console only every 100 ms,
/// so each step after the command file's costs that wait, unless one waits
/// in the console already. It stops at a breakpoint on each of the
/// program's ending jumps (FindEndingJumps), so a polling loop such as
/// JNB TI,$ is no end.
class SimulatorSession {
 public:
  /// The most instructions a step of a watched run takes: some tens of
  /// milliseconds of the host's time (a watched run goes at about the
  /// speed of the real chip, since s51 looks at the terminal at every
  /// cycle), so that what the window shows changes often enough and a pin
  /// pulled low takes effect at once.
  static constexpr std::uint64_t kWatchedStep = 20'000;

  /// Reads the program; raises ReadIntelHex's failures for a file that is
  /// missing or is no Intel HEX file.
  explicit SimulatorSession(SimulatorRun run);

  const SimulatorRun& Run() const { return run_; }
  /// The crystal's clock cycles that make up the time limit.
  std::uint64_t LimitClocks() const { return limit_clocks_; }

  /// The files to write into the run's folder.
  std::vector<SimulatorFile> Files() const;
  /// The command file: the serial port's set-up, the program's load, the
  /// breakpoints and, unless the run is watched, the first step. The
  /// program is loaded here, not named on the command line, since s51 runs
  /// the command file before it loads those.
  std::string CommandFile() const;
  /// Starts s51 at `simulator` in `folder`, where Files() are, quiet and
  /// without colours, its serial port on kSerialInput and kSerialOutput.
  LaunchRequest Request(const std::string& simulator, const std::string& folder) const;

  /// What to write to its standard input once it runs.
  std::string FirstCommands();
  /// Takes what it printed on its standard output next; gives the commands
  /// to write next, empty when none are due yet.
  std::string TakeConsole(std::string_view bytes);
  /// True once the run is over: an unwatched simulator is to be ended now,
  /// a watched one ends by the commands given last.
  bool Finished() const { return finished_; }

  /// Carries the run out for a person who watches it, as the window does:
  /// the serial port on the terminal at `terminal` (a pseudo-terminal's
  /// path) instead of files, so that what the program sends shows and what
  /// the person types reaches it as it comes; steps of at most
  /// kWatchedStep instructions, each reporting the ports too; and always
  /// the next step waiting in the console, which s51 would otherwise read
  /// only after a nap of 100 ms. Call before Request() and FirstCommands().
  void Watch(std::string terminal);
  /// The latest step's report, while the run goes on: the program counter,
  /// the clock cycles and the time, and the ports for a watched run.
  const std::optional<SimulatorReport>& LastStep() const { return last_step_; }
  /// From the next step on, the outside holds the pins of port `port` (0 to
  /// 3) as `levels` says: a 0 bit pulls its pin low (a pressed button), a
  /// 1 lets it go.
  void PullPins(int port, std::uint8_t levels);
  /// Ends the run before its time: the commands that report the ports and
  /// end the simulator once the steps given have run. The outcome is
  /// kStopped, unless the run had ended already.
  std::string Stop();

  /// How the run went, once the simulator has exited with `status`
  /// (128 + a signal's number when a signal ended it); `errors` is what it
  /// wrote on its standard error.
  SimulationOutcome Outcome(int status, std::string_view errors) const;

 private:
  /// The commands of one step of `instructions` (at most kLongestStep): run
  /// on, then report the ports and the state.
  static std::string StepText(std::uint64_t instructions);
  /// An unwatched run's first step, in the command file.
  std::uint64_t FirstStep() const;
  /// Asks for an unwatched run's step: its commands.
  std::string AskStep(std::uint64_t instructions);
  /// A watched run's next step after `report` (nothing before the first),
  /// while the one given last has yet to run: as long as kWatchedStep, or
  /// as what is left of the limit asks for.
  std::string WatchedStep(const std::optional<SimulatorReport>& report);
  /// An unwatched run's steps after the one `report` tells of, which left
  /// time to run.
  std::string NextSteps(const SimulatorReport& report);
  /// One step has been reported in `report`: the next commands.
  std::string StepDone(const SimulatorReport& report);
  std::string Finish(SimulationOutcome::Kind kind, std::string problem = "");

  SimulatorRun run_;
  std::string program_bytes_;
  std::vector<std::uint16_t> ending_jumps_;
  std::uint64_t limit_clocks_ = 0;
  /// What the console printed since the last step's report ended.
  std::string console_;
  std::optional<SimulatorReport> last_step_;
  /// An unwatched run's steps asked for, the command file's one included,
  /// and reported; true once a step was aimed by the clock cycles per
  /// instruction.
  int steps_asked_ = 1;
  int steps_reported_ = 0;
  bool aimed_ = false;
  /// For a watched run: the serial port's terminal, the instructions of
  /// the step that waits to run, and the pins to set before the next step.
  std::optional<std::string> terminal_;
  std::uint64_t waiting_step_ = 0;
  std::string pins_;
  bool finished_ = false;
  SimulationOutcome::Kind kind_ = SimulationOutcome::kFailed;
  std::string problem_;
};

}  // namespace merrow
