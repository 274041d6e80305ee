#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"

namespace merrow::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

/// What the command line asked for. The overrides hold for this run only;
/// nothing writes them to the settings.
struct CliArgs {
  std::string command;
  std::string project;
  std::optional<std::string> compiler;               // --compiler PATH
  std::optional<std::string> assembler;              // --assembler PATH
  std::optional<std::string> start;                  // --start ADDR
  bool debug = false;                                // --debug
  bool stop_on_error = false;                        // --stop-on-error
  std::string location;                              // locate: FILE:LINE of a generated file
  std::optional<std::chrono::milliseconds> timeout;  // --timeout SECONDS, for each tool
  /// --chip NAME, --clock FREQ, --code-size SIZE, --programmer COMMAND,
  /// --port PORT: the board's items for one run (kBoardKeys), as the board
  /// file has them.
  BoardOptions board;
  std::optional<std::string> simulator;                  // --simulator PATH
  std::optional<std::chrono::nanoseconds> simulate_for;  // --for TIME, simulated
  std::optional<std::string> input;                      // --input TEXT, serial input
  std::optional<std::string> input_file;                 // --input-file FILE, serial input
  std::optional<std::string> expect;                     // --expect FILE, the serial output
  std::optional<std::string> coverage;                   // --coverage FILE, lcov tracefile
  bool profile = false;                                  // --profile: calls and cycles
  std::optional<std::uint64_t> max_cycles;               // --max-cycles N, a budget
  std::optional<std::uint32_t> max_stack;                // --max-stack ADDRESS, a budget
  bool dry_run = false;                                  // --dry-run: check, show, start nothing
  std::optional<std::string> board_template;             // --board CHIP: new's template for it
};

/// The outcome of reading the command line.
struct ParsedCommandLine {
  enum Kind { kRun, kHelp, kVersion, kWrongUsage } kind = kWrongUsage;
  CliArgs args;
  /// For kWrongUsage: what was wrong, naming the word ("unknown command
  /// 'frobnicate'"); nothing when there were no words at all. For kHelp
  /// and kWrongUsage, args.command is the command word when one was given.
  std::optional<std::string> problem;
};

/// Reads the words after the program name. Options may stand before or
/// after the command word, as "--name VALUE" or "--name=VALUE"; a word that
/// begins with "-" is an option unless it follows "--". "--help", "-h" and
/// "--version" anywhere ask for that and nothing else.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words);

/// One merrow-cli command; returns the exit status. Failures are raised and
/// reported by main.
int PreprocessCommand(const CliArgs& args);
int CompileCommand(const CliArgs& args);
int PostprocessCommand(const CliArgs& args);
int AssembleCommand(const CliArgs& args);
int LinkCommand(const CliArgs& args);
/// Pre-process, compile, post-process, assemble, and link when the project's
/// batch file exists, stopping at the first step that fails: its exit status,
/// and one line on standard error that names the step.
int BuildCommand(const CliArgs& args);

/// Prints the source line that a line of a generated file traces to, as
/// PROJECT:LINE; exit status 1 when it traces to none.
int LocateCommand(const CliArgs& args);

/// Prints the map of the project's built program; exit status 1 when it
/// shows a problem.
int MapCommand(const CliArgs& args);

/// Puts the project's built program onto the chip with the board's
/// programmer, after the checks that it is built and fits the chip; the
/// programmer's exit status. With --dry-run: the checks and the command,
/// nothing started.
int ProgramCommand(const CliArgs& args);

/// Runs the project's built program in the simulator: its serial output on
/// standard output as the program sends it, then how the run ended and the
/// ports on standard error. Exit status 0 when it ran (to its end or the
/// time limit), 1 when it could not, or when the serial output differs
/// from --expect's file.
int SimulateCommand(const CliArgs& args);

/// A Debug Adapter Protocol server on standard input and output: an
/// editor's debugger client launches a project's built program in the
/// simulator and stops it at its lines. Exit status 0 once the client has
/// disconnected or its input has ended, 1 when its stream broke.
int DebugCommand(const CliArgs& args);

/// Removes the files the chain derives from the project (never the source)
/// and names each one removed.
int CleanCommand(const CliArgs& args);

/// Writes a new project NAME.p80 from the template, never over a file.
int NewCommand(const CliArgs& args);

/// A word that a command takes after its name, and the field it goes into.
struct Operand {
  std::string_view name;  // as the usage problems call it: "PROJECT"
  std::string CliArgs::*field;
  /// True for a word of the operand's form; nothing: any word is.
  bool (*fits)(std::string_view word) = nullptr;
};

/// "demo.a80:69": a name, a colon and a line number.
bool IsFileLine(std::string_view word);

inline constexpr Operand kProjectOperand[] = {{"PROJECT", &CliArgs::project}};
inline constexpr Operand kLocateOperands[] = {{"PROJECT", &CliArgs::project},
                                              {"FILE:LINE", &CliArgs::location, IsFileLine}};
inline constexpr Operand kNewOperand[] = {{"NAME", &CliArgs::project}};
/// The debugger takes its project from the client's launch.
inline constexpr std::span<const Operand> kNoOperands = {};

/// The options each command uses, by name; the others are refused with it
/// (--dry-run with build, say) rather than passed over, so that nobody
/// takes for done what did not count.
/// The tool chain's settings go with each of its steps, as the settings
/// file holds them together: one set of them serves every step of a
/// Makefile.
inline constexpr std::string_view kToolChainOptions[] = {
    "--compiler", "--assembler", "--start", "--debug", "--stop-on-error", "--timeout"};
inline constexpr std::string_view kBuildOptions[] = {"--compiler", "--assembler",     "--start",
                                                     "--debug",    "--stop-on-error", "--code-size",
                                                     "--chip",     "--timeout"};
inline constexpr std::string_view kMapOptions[] = {"--code-size", "--chip"};
inline constexpr std::string_view kSimulateOptions[] = {
    "--code-size",  "--chip",       "--clock",  "--simulator", "--for",
    "--input",      "--input-file", "--expect", "--coverage",  "--profile",
    "--max-cycles", "--max-stack",  "--timeout"};
inline constexpr std::string_view kDebugOptions[] = {"--chip", "--clock", "--simulator"};
inline constexpr std::string_view kNewOptions[] = {"--board"};
inline constexpr std::string_view kProgramOptions[] = {"--code-size", "--programmer", "--port",
                                                       "--chip",      "--timeout",    "--dry-run"};

/// A command word, what it runs, the words it takes (each of them needed),
/// the options it uses, and what the help says of it.
struct Command {
  std::string_view name;
  int (*run)(const CliArgs&);
  std::span<const Operand> operands;
  std::span<const std::string_view> options;
  /// The help's text for it, its lines joined by "\n".
  std::string_view help;
};

/// The commands, in the order of a build and of the work after it, then
/// locate and new.
inline constexpr Command kCommands[] = {
    {"preprocess",
     PreprocessCommand,
     kProjectOperand,
     {},
     "write PROJECT's .p51, .asi and (when needed) .ila"},
    {"compile", CompileCommand, kProjectOperand, kToolChainOptions,
     "run the compiler on the .p51; it writes .a51 and .l51"},
    {"postprocess",
     PostprocessCommand,
     kProjectOperand,
     {},
     "merge PROJECT's .a51, .asi and .ila into its .a80"},
    {"assemble", AssembleCommand, kProjectOperand, kToolChainOptions,
     "run the assembler on the .a80; it writes .lst"},
    {"link", LinkCommand, kProjectOperand, kToolChainOptions,
     "run PROJECT's own .bat, given its name"},
    {"build", BuildCommand, kProjectOperand, kBuildOptions,
     "pre-process, compile, post-process, assemble, and\n"
     "link when the .bat exists, in one run; stops at\n"
     "the first step that fails; then the program's\n"
     "size, when a fresh .hex exists"},
    {"map", MapCommand, kProjectOperand, kMapOptions,
     "the memory map of the program in PROJECT's .hex"},
    {"simulate", SimulateCommand, kProjectOperand, kSimulateOptions,
     "run the program in PROJECT's .hex in the simulator\n"
     "on the board's chip: its serial output on standard\n"
     "output as it is sent, then how the run ended and\n"
     "the ports on standard error"},
    {"debug", DebugCommand, kNoOperands, kDebugOptions,
     "a Debug Adapter Protocol server on standard input\n"
     "and output, for an editor's debugger: its launch\n"
     "names the project, whose built program then runs\n"
     "in the simulator, stopped at the lines you choose"},
    {"program", ProgramCommand, kProjectOperand, kProgramOptions,
     "put the program in PROJECT's .hex onto the chip with\n"
     "the board's programmer command, once it is built\n"
     "and fits the board's chip (PROJECT's .board, else\n"
     "the settings file)"},
    {"clean",
     CleanCommand,
     kProjectOperand,
     {},
     "remove the files made from PROJECT (.p51 .asi .ila\n"
     ".a51 .l51 .a80 .lst .hex .bin .adf and the\n"
     "assembler's backups .hex~ ...), never the source"},
    {"locate",
     LocateCommand,
     kLocateOperands,
     {},
     "the source line that a line of a generated file\n"
     "(FILE: PROJECT's .p51, .asi, .ila or .a80) comes from"},
    {"new", NewCommand, kNewOperand, kNewOptions,
     "write a new project NAME.p80 from a template that\n"
     "builds as it stands; never over a file; with\n"
     "--board CHIP, one that greets on CHIP's serial\n"
     "port at 9600 baud, and NAME.board for CHIP"},
};

/// The command of that name; nullptr when there is none.
const Command* FindCommand(std::string_view name);

}  // namespace merrow::cli
