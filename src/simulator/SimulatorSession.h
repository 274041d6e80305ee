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

/// How a simulator run ended.
struct SimulationOutcome {
  enum Kind {
    /// The program reached a jump to itself that no condition guards.
    kProgramEnded,
    /// The simulated time reached the run's limit.
    kTimeLimit,
    /// The simulator failed, or said something that makes no sense here.
    kFailed,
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
/// write what that gives back; once it has exited, Outcome() says how the
/// run went. The serial output comes from kSerialOutput meanwhile.
///
/// s51 has no stop at a simulated time, so the run goes in steps of
/// instructions, with a look at the simulated time after each: the first
/// step as long as no program can pass the limit in (an instruction takes
/// at most four machine cycles), the next one as long as the program's
/// clock cycles per instruction so far ask for, and a last one, when still
/// needed, as long as surely reaches the limit. It stops at a breakpoint on
/// each of the program's ending jumps (FindEndingJumps), so a polling loop
/// such as JNB TI,$ is no end.
class SimulatorSession {
 public:
  /// Reads the program; raises ReadIntelHex's failures for a file that is
  /// missing or is no Intel HEX file.
  explicit SimulatorSession(SimulatorRun run);

  const SimulatorRun& Run() const { return run_; }
  /// The crystal's clock cycles that make up the time limit.
  std::uint64_t LimitClocks() const { return limit_clocks_; }

  /// The files to write into the run's folder.
  std::vector<SimulatorFile> Files() const;
  /// The command file: the serial port's set-up, the program's load and the
  /// breakpoints. The program is loaded here, not named on the command
  /// line, since s51 runs the command file before it loads those.
  std::string CommandFile() const;
  /// Starts s51 at `simulator` in `folder`, where Files() are, quiet and
  /// without colours, its serial port on kSerialInput and kSerialOutput.
  LaunchRequest Request(const std::string& simulator, const std::string& folder) const;

  /// What to write to its standard input once it runs.
  std::string FirstCommands();
  /// Takes what it printed on its standard output next; gives the commands
  /// to write next, empty when none are due yet.
  std::string TakeConsole(std::string_view bytes);
  /// True once the last command has been given: the simulator ends now.
  bool Finished() const { return finished_; }

  /// How the run went, once the simulator has exited with `status`
  /// (128 + a signal's number when a signal ended it); `errors` is what it
  /// wrote on its standard error.
  SimulationOutcome Outcome(int status, std::string_view errors) const;

 private:
  /// The commands of a step of `instructions`, at most kLongestStep: run
  /// on, then report the state.
  std::string StepCommands(std::uint64_t instructions);
  /// The step after the one `report` tells of, which left time to run.
  std::string NextStep(const SimulatorReport& report);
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
  /// How many steps so far were as long as the time left asked for.
  int aims_ = 0;
  /// True when the last step was cut to kLongestStep.
  bool step_cut_ = false;
  bool finished_ = false;
  SimulationOutcome::Kind kind_ = SimulationOutcome::kFailed;
  std::string problem_;
};

}  // namespace merrow
