#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/PrivateFolder.h"
#include "memory/IntelHex.h"
#include "simulator/PassCounts.h"
#include "simulator/SimulatorReport.h"
#include "simulator/SimulatorRun.h"
#include "simulator/StepPolicy.h"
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
/// The beginning of the run's private folder's name.
inline constexpr const char* kFolderPrefix = "merrow-simulate";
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

/// What keeps s51 awake (StepPolicy::KeepsAwake): commands that change
/// nothing and take s51 some milliseconds of the host's time, reading 2 KB
/// of code memory into the null device (NullDeviceName). The first prints
/// kAwakeMarker and a line end as s51 takes them up (s51 echoes what it
/// reads as it reads it, so the echo of a command can be cut by its own
/// output: the marker is found anywhere, and is a sum so that no echo
/// holds it). kAwakeDepth of them are kept written and not taken up, so
/// that s51 finds more to do each time it has done one, and never its
/// console empty; a command written meanwhile waits behind at most those.
std::string AwakeCommands();
inline constexpr std::string_view kAwakeMarker = "1357924680\n";
inline constexpr int kAwakeDepth = 3;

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
  /// The greatest value the stack pointer had, as the last step's state
  /// report says; nothing when it did not.
  std::optional<std::uint32_t> deepest_stack;
  /// For kFailed: why, as a line of text.
  std::string problem;
};

/// One run of a program in s51, as data and as a dialogue with its console,
/// for a front end to carry out: write Files() into a private folder
/// (WriteSessionFiles), start Request() with its standard input and output
/// on pipes, write FirstCommands(), hand each piece of what it prints to
/// TakeConsole() and write what that gives back. Once Finished(), a run
/// whose step policy gave no commands to end it is to be ended by the front
/// end (s51 waits for more commands). Outcome() then says how the run went.
///
/// The steps and the serial port are the StepPolicy's, chosen when the
/// session is made: UnwatchedSteps (the default) or WatchedSteps. It stops
/// at a breakpoint on each of the program's ending jumps
/// (FindEndingJumps), so a polling loop such as JNB TI,$ is no end.
class SimulatorSession {
 public:
  /// Reads the program; raises ReadIntelHex's failures for a file that is
  /// missing or is no Intel HEX file.
  explicit SimulatorSession(SimulatorRun run,
                            std::unique_ptr<StepPolicy> steps = std::make_unique<UnwatchedSteps>());

  const SimulatorRun& Run() const { return run_; }
  /// The program as it was read.
  const HexImage& Image() const { return image_; }
  /// The addresses of its ending jumps, where the session keeps a
  /// breakpoint of its own, in order.
  const std::vector<std::uint16_t>& EndingJumps() const { return ending_jumps_; }
  /// The crystal's clock cycles that make up the time limit.
  std::uint64_t LimitClocks() const { return limit_clocks_; }

  /// The files to write into the run's folder.
  std::vector<SimulatorFile> Files() const;
  /// The command file: the serial port's set-up, the program's load, the
  /// breakpoints and the step policy's first step. The
  /// program is loaded here, not named on the command line, since s51 runs
  /// the command file before it loads those.
  std::string CommandFile() const;
  /// Starts s51 at `simulator` in `folder`, where Files() are, quiet and
  /// without colours, its serial port where the step policy says.
  LaunchRequest Request(const std::string& simulator, const std::string& folder) const;

  /// What to write to its standard input once it runs.
  std::string FirstCommands();
  /// Takes what it printed on its standard output next; gives the commands
  /// to write next, empty when none are due yet.
  std::string TakeConsole(std::string_view bytes);
  /// The kAwakeCommands to write now, while the policy keeps s51 awake:
  /// TakeConsole gives them too; a front end that writes commands of its
  /// own (the first, a control) asks for them after those.
  std::string KeepAwake();
  /// True once the run is over: the simulator ends by the commands given
  /// last, or is to be ended now when there were none.
  bool Finished() const { return finished_; }
  /// True once Finished() and the console has given all that Outcome()
  /// reads (the ports' report the last commands asked for): a simulator
  /// still there then may be ended at once.
  bool Answered() const;

  /// The latest step's report, while the run goes on: the program counter,
  /// the clock cycles, the time and the ports.
  const std::optional<SimulatorReport>& LastStep() const { return last_step_; }
  /// From the next step on, the outside holds the pins of port `port` (0 to
  /// 3) as `levels` says: a 0 bit pulls its pin low (a pressed button), a
  /// 1 lets it go. Only a watched run has an outside.
  void PullPins(int port, std::uint8_t levels);
  /// `bytes` bytes were sent to the program's serial input: s51 is to look
  /// at the input often enough for them to reach the program.
  void InputSent(size_t bytes);
  /// Ends the run before its time: the commands that report the ports and
  /// end the simulator once the steps given have run. The outcome is
  /// kStopped, unless the run had ended already.
  std::string Stop();

  /// The passes of the program at each of the run's counted addresses,
  /// once the run is over; nothing when it counted none, or failed.
  const std::optional<std::map<std::uint16_t, std::uint64_t>>& PassCounts() const {
    return pass_counts_;
  }
  /// The calls and clock cycles of each of the run's profiled procedures,
  /// in the order of SimulatorRun::profiled_calls, once the run is over;
  /// nothing when it profiled none, or failed.
  const std::optional<std::vector<ProcedureCost>>& Profile() const { return profile_; }

  /// How the run went, once the simulator has exited with `status`
  /// (128 + a signal's number when a signal ended it); `errors` is what it
  /// wrote on its standard error.
  SimulationOutcome Outcome(int status, std::string_view errors) const;

 private:
  /// One step has been reported in `report`: the next commands.
  std::string StepDone(const SimulatorReport& report);
  std::string Finish(SimulationOutcome::Kind kind, std::string problem = "");
  /// The answer `console` to the pass counter's question at the end.
  std::string Counted(std::string_view console);
  /// True when the outcome's ports are those the console reports after
  /// the run: of the dump the policy's Finish asks for, or of none at all
  /// when the run had no step yet.
  bool PortsFromConsole() const;
  /// Counts the kAwakeMarker in the console not read for it yet.
  void ReadAwakeMarkers();

  SimulatorRun run_;
  HexImage image_;
  std::string program_bytes_;
  std::vector<std::uint16_t> ending_jumps_;
  std::uint64_t limit_clocks_ = 0;
  /// What the console printed since the last step's report ended.
  std::string console_;
  std::optional<SimulatorReport> last_step_;
  std::unique_ptr<StepPolicy> steps_;
  bool finished_ = false;
  PassCounter counter_;
  CallProfiler profiler_;
  std::optional<std::vector<ProcedureCost>> profile_;
  /// True while the run is over and the counter's question not answered.
  bool counting_ = false;
  /// True once the commands that end the run went out with the question.
  bool finish_given_ = false;
  std::optional<std::map<std::uint16_t, std::uint64_t>> pass_counts_;
  /// The kAwakeCommands written and not taken up yet; how much of console_
  /// has been read for their markers.
  int awake_waiting_ = 0;
  size_t markers_read_ = 0;
  SimulationOutcome::Kind kind_ = SimulationOutcome::kFailed;
  std::string problem_;
};

/// How the serial input file holds the input: its bytes as they are (s51
/// on Linux), or for s51.exe's text-mode reading (TextModeSerialInput).
enum class SerialInputForm { kBytes, kTextMode };

/// Writes `session`'s Files() into `folder`, the run's private folder: the
/// one way every front end lays it out. What went wrong when the folder or
/// a file could not be made; nothing when all is there.
std::optional<std::string> WriteSessionFiles(const SimulatorSession& session, PrivateFolder& folder,
                                             SerialInputForm input_form = SerialInputForm::kBytes);

}  // namespace merrow
