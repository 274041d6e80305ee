#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "chain/SourceLocator.h"
#include "tools/ToolLaunches.h"
#include "tools/ToolOutputs.h"

namespace merrow::cli {

/// An outside program that a command runs, as the command line names it.
struct ToolRole {
  const char* name;    // "compiler"
  const char* option;  // "--compiler"
};
inline constexpr ToolRole kCompilerRole{"compiler", "--compiler"};
inline constexpr ToolRole kAssemblerRole{"assembler", "--assembler"};

/// Where the program `given` for `role` is: a name without "/" is looked up
/// on PATH, as a shell looks up a command; anything else is a path (a
/// relative one from the current directory). Empty when there is none, after
/// a line on standard error that names what was looked for and how to give
/// another ("merrow-cli: compiler not found: PATH (give --compiler PATH, or
/// set it in the window)").
std::string FindTool(const ToolRole& role, const std::string& given);

/// Runs one tool launch and waits for it, tracing the tool's lines through
/// `locator`. A refused launch shows its
/// message; exit status 1. Otherwise the command goes to standard error
/// first, with the directory it runs in, as make shows its commands; the
/// tool's own output passes through, and its exit status is the step's (a
/// tool that cannot be started: its problem and 1). A tool that runs past
/// `timeout` is ended and fails the step with a line saying so; exit
/// status 1. A tool that exits 0 but does not write `output` (it is
/// missing, or still the file it was) fails the step with the message
/// naming it; exit status 1. When merrow-cli gets SIGINT, SIGTERM or SIGHUP
/// meanwhile, the tool's group gets it too, and the step ends with 128 +
/// that signal. What merrow-cli itself says begins with "merrow-cli: ", to
/// tell it from the tool's own lines.
int RunToolStep(SourceLocator& locator, const ToolLaunch& launch,
                std::optional<std::chrono::milliseconds> timeout,
                const std::optional<ToolOutput>& output = std::nullopt);

/// "merrow-cli build PROJECT", the project quoted as a shell needs it: the
/// command a user can paste to build what a command needs built.
std::string BuildCommandText(const std::string& project);

/// Runs one launch as RunToolStep does, with no output to check, its output
/// and error going straight to merrow-cli's own: a terminal stays the
/// tool's terminal, so that progress it prints shows as it prints it. Its
/// lines are not traced.
int RunUntracedStep(const ToolLaunch& launch, std::optional<std::chrono::milliseconds> timeout);

/// What RunUntracedStep would do, without starting anything: a refused
/// launch's message, or why the program cannot start (exit status 1), or
/// the command it would run, on standard error (exit status 0).
int ShowUnstartedStep(const ToolLaunch& launch);

}  // namespace merrow::cli
