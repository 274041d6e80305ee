// merrow-cli: the pre- and post-processing runs from the command line, for
// scripts and builds. One process is one program run.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliReporting.h"
#include "common/Clock.h"
#include "common/Failure.h"
#include "preprocess/PreProcess.h"

namespace {

using namespace merrow;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: merrow-cli COMMAND PROJECT\n"
    "\n"
    "Commands:\n"
    "  preprocess PROJECT   write PROJECT's .p51, .asi and (when needed) .ila\n"
    "\n"
    "PROJECT is the path of the .p80 source. The processing log goes to\n"
    "standard output; messages and failures go to standard error.\n"
    "Exit status: 0 done, 1 failed or a problem logged, 2 wrong usage.\n";

int Usage(std::FILE* stream, int status) {
  std::fputs(kUsage, stream);
  return status;
}

int Preprocess(const std::string& project) {
  cli::StdoutLog log;
  cli::StderrMessages messages;
  SystemClock clock;
  RunState state;
  PreProcess(project, state, log, messages, clock);
  return messages.Shown() || log.SawProblem() ? kExitFailed : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_TIME, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") return Usage(stdout, kExitOk);
  if (args.size() != 2) return Usage(stderr, kExitUsage);
  try {
    if (args[0] == "preprocess") return Preprocess(args[1]);
  } catch (const Failure& failure) {
    cli::ReportFailure(failure.Text());
    return kExitFailed;
  }
  return Usage(stderr, kExitUsage);
}
