// merrow-cli: the pre- and post-processing runs and the outside tools from
// the command line, for scripts and builds. One process is one program run.

#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliReporting.h"
#include "cli/CliSettings.h"
#include "cli/CommandHelp.h"
#include "cli/Commands.h"
#include "common/Failure.h"
#include "common/ProcessSetUp.h"
#include "settings/Settings.h"

namespace {

using namespace merrow::cli;

/// The help asked for: the command's own when one was named.
int Help(const std::string& command_name) {
  const Command* command = FindCommand(command_name);
  std::string help =
      command ? CommandHelp(*command) : GeneralHelp(merrow::Settings::DefaultFilePath());
  std::fputs(help.c_str(), stdout);
  return kExitOk;
}

/// What was wrong and a pointer at the help, on standard error; the usage
/// lines when nothing was given at all.
int WrongUsage(const ParsedCommandLine& parsed) {
  if (parsed.problem)
    WriteOwnErrorLine(*parsed.problem);
  else
    std::fputs(UsageLines().c_str(), stderr);
  WriteErrorLine(HelpPointer(parsed.args.command));
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  merrow::SetUpProcess();
  std::setlocale(LC_TIME, "");
  ParsedCommandLine parsed = ParseCommandLine(merrow::CommandLineArguments(argc, argv));
  if (parsed.kind == ParsedCommandLine::kHelp) return WithOutputWritten(Help(parsed.args.command));
  if (parsed.kind == ParsedCommandLine::kVersion) {
    std::puts("merrow-cli " MERROW_VERSION);
    return WithOutputWritten(kExitOk);
  }
  if (parsed.kind == ParsedCommandLine::kWrongUsage) return WrongUsage(parsed);
  const CliArgs& args = parsed.args;
  WarnIfSettingsUnreadable();
  for (const Command& command : kCommands) {
    if (args.command != command.name) continue;
    try {
      return WithOutputWritten(command.run(args));
    } catch (const merrow::Failure& failure) {
      ReportFailure(failure, args.project);
      return WithOutputWritten(kExitFailed);
    }
  }
  return kExitUsage;  // the parser took only known commands
}
