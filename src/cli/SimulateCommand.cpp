#include <cstdio>

#include "chain/BoardSimulation.h"
#include "chain/LineCoverage.h"
#include "chain/ProcedureProfile.h"
#include "chain/ProgramFreshness.h"
#include "chain/ProgramMap.h"
#include "chain/ProjectLineTable.h"
#include "cli/CliPlatform.h"
#include "cli/CliReporting.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"
#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/ReplacementFile.h"
#include "simulator/ForegroundSimulation.h"
#include "simulator/RunBudget.h"
#include "simulator/SerialExpectation.h"
#include "simulator/SimulationText.h"
#include "tools/CommandText.h"
#include "tools/LaunchFile.h"

namespace merrow::cli {
namespace {

/// The whole file at `path`, given on the command line; raises the file
/// failure.
std::string ReadGivenFile(const std::string& path) {
  std::string bytes;
  FileRead read = ReadWholeFile(path, bytes);
  if (read == FileRead::kRead) return bytes;
  int code = read == FileRead::kMissing ? 2 : 5;
  throw Failure(code, FileFailureText(code), path);
}

/// Passes the serial output on to standard output as it comes.
bool WriteSerial(std::string_view bytes) {
  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                 std::fflush(stdout) == 0;
  if (!written) NoteUnwrittenOutput(errno != 0 ? errno : EIO, 0);
  return written;
}

/// What `map` would call wrong with the program, and its notes, said on
/// standard error. The run goes on: the simulator loads such a program all
/// the same, but the user learns that it is not what the chip would hold.
void SayMapProblems(const CliArgs& args) {
  StderrMessages messages(args.project);
  std::optional<MemoryMap> map = MapProjectProgram(args.project, ReadCodeSize(args), messages);
  if (!map) return;
  for (const std::string& note : map->notes) WriteOwnErrorLine(note);
  for (const std::string& problem : map->problems) WriteOwnErrorLine(problem);
}

/// How the run ended and the ports, on standard error.
int ReportOutcome(const SimulatorRun& run, const SimulationOutcome& outcome) {
  for (const std::string& line : OutcomeLines(outcome, run)) WriteOwnErrorLine(line);
  return outcome.kind == SimulationOutcome::kFailed ? kExitFailed : kExitOk;
}

/// Why the tracefile may not be written at `path`: it would replace one of
/// the files the run reads or the user wrote, or is no regular file.
std::optional<std::string> CoverageRefusal(const CliArgs& args, const std::string& path) {
  ProjectFiles files(args.project);
  std::vector<std::string> kept = {args.project,
                                   files.Path(ext::kBoard),
                                   files.Path(ext::kProgram),
                                   files.Path(ext::kAssemblerListing),
                                   files.Path(ext::kCompilerOutput),
                                   files.Path(ext::kFinalSource)};
  if (args.input_file) kept.push_back(*args.input_file);
  if (args.expect) kept.push_back(*args.expect);
  for (const std::string& file : kept)
    if (ReplacesFile(path, file))
      return "the coverage file " + path + " would replace " + file + "; give another name";
  return UnreplaceableOutput(path);
}

/// Writes the run's line coverage to `path` and says how much of each file
/// ran; false, after a line that says why, when it could not be written.
bool WriteCoverage(const std::string& path, const LineTable& table, const ProjectFiles& files,
                   const std::map<std::uint16_t, std::uint64_t>& counts) {
  std::vector<FileCoverage> coverage = LineCoverage(table, files, counts);
  if (!ReplaceFile(path, LcovTracefile(coverage))) {
    WriteOwnErrorLine("the coverage file " + path + " could not be written");
    return false;
  }
  for (const FileCoverage& file : coverage) WriteOwnErrorLine(CoverageSummary(file));
  return true;
}

}  // namespace

int SimulateCommand(const CliArgs& args) {
  if (std::optional<std::string> stale =
          StaleProgram(ProjectFiles(args.project), BuildCommandText(args.project))) {
    WriteOwnErrorLine(*stale);
    return kExitFailed;
  }
  SayMapProblems(args);
  std::string input = args.input_file ? ReadGivenFile(*args.input_file) : args.input.value_or("");
  std::optional<SerialExpectation> expectation;
  if (args.expect) expectation.emplace(ReadGivenFile(*args.expect), *args.expect);
  Board board = ReadBoard(args);
  SimulatorRun run =
      BoardSimulatorRun(args.project, board, args.simulate_for.value_or(kDefaultTimeLimit), input);
  if (args.coverage)
    if (std::optional<std::string> refused = CoverageRefusal(args, *args.coverage)) {
      WriteOwnErrorLine(*refused);
      return kExitFailed;
    }
  LineTable lines;
  if (args.coverage || args.profile) lines = LoadLineTable(ProjectFiles(args.project));
  if (args.coverage) run.counted_addresses = CoveredAddresses(lines);
  if (args.profile)
    run.profiled_calls = ProfiledCallsOf(lines, *LayDownCode(ReadIntelHex(run.program)));
  SimulatorSession session(run);
  std::string problem;
  std::string simulator = FindSimulator(args, problem);
  if (simulator.empty()) {
    WriteOwnErrorLine(problem);
    return kExitFailed;
  }
  std::optional<std::string> timing_note = BoardTimingNote(board);

  ForegroundSimulation simulated = SimulateInForeground(
      session, simulator,
      [&](const LaunchPlan& plan) {
        WriteErrorLine(CommandText(plan));
        if (timing_note) WriteOwnErrorLine(*timing_note);
      },
      [&](std::string_view bytes) {
        if (expectation) expectation->Take(bytes);
        return WriteSerial(bytes);
      },
      args.timeout);
  if (simulated.ending_signal != 0) {
    // The run ends as the signal bids, but says so first, as a tool's does.
    WriteOwnErrorLine(simulated.outcome.problem);
    return 128 + simulated.ending_signal;
  }
  // WithOutputWritten says why standard output failed.
  if (simulated.serial_unwritten) return kExitFailed;
  // Before how the run ended, which ends with the ports as ever.
  if (simulated.outcome.kind != SimulationOutcome::kFailed && simulated.outcome.deepest_stack) {
    const Chip* chip = board.ChosenChip();
    WriteOwnErrorLine(StackText(*simulated.outcome.deepest_stack, chip ? chip->ram_size : 256));
  }
  int status = ReportOutcome(run, simulated.outcome);
  if (status != kExitOk) return status;
  for (const std::string& problem :
       BudgetProblems(simulated.outcome, {args.max_cycles, args.max_stack})) {
    WriteOwnErrorLine(problem);
    status = kExitFailed;
  }
  if (args.coverage && session.PassCounts() &&
      !WriteCoverage(*args.coverage, lines, ProjectFiles(args.project), *session.PassCounts()))
    status = kExitFailed;
  if (args.profile && session.Profile())
    for (const std::string& line :
         ProfileLines(lines, *session.Profile(), WrittenProcedureNames(ProjectFiles(args.project))))
      WriteOwnErrorLine(line);
  if (!expectation) return status;
  if (std::optional<std::string> difference = expectation->Difference()) {
    WriteOwnErrorLine(*difference);
    return kExitFailed;
  }
  return status;
}

}  // namespace merrow::cli
