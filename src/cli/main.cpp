// merrow-cli: the pre- and post-processing runs from the command line, for
// scripts and builds. One process is one program run.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "common/Failure.h"

namespace {

using namespace merrow::cli;

constexpr const char* kUsage =
    "usage: merrow-cli [OPTIONS] COMMAND PROJECT\n"
    "\n"
    "Commands:\n"
    "  preprocess PROJECT   write PROJECT's .p51, .asi and (when needed) .ila\n"
    "\n"
    "PROJECT is the path of the .p80 source. The processing log goes to\n"
    "standard output; messages and failures go to standard error.\n"
    "Exit status: 0 done, 1 failed or a problem logged, 2 wrong usage.\n";

struct Command {
  const char* name;
  int (*run)(const CliArgs&);
};

constexpr Command kCommands[] = {
    {"preprocess", PreprocessCommand},
};

int Usage(std::FILE* stream, int status) {
  std::fputs(kUsage, stream);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_TIME, "");
  ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.kind == ParsedCommandLine::kHelp) return Usage(stdout, kExitOk);
  if (parsed.kind == ParsedCommandLine::kWrongUsage) {
    if (!parsed.problem.empty()) std::fprintf(stderr, "merrow-cli: %s\n", parsed.problem.c_str());
    return Usage(stderr, kExitUsage);
  }
  const CliArgs& args = parsed.args;
  for (const Command& command : kCommands) {
    if (args.command != command.name) continue;
    try {
      return command.run(args);
    } catch (const merrow::Failure& failure) {
      ReportFailure(failure.Text());
      return kExitFailed;
    }
  }
  return Usage(stderr, kExitUsage);
}
