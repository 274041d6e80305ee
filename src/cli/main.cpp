// merrow-cli: the pre- and post-processing runs and the outside tools from
// the command line, for scripts and builds. One process is one program run.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliReporting.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "common/Failure.h"
#include "common/ProcessSetUp.h"
#include "settings/Settings.h"

namespace {

using namespace merrow::cli;

constexpr const char* kUsage =
    "usage: merrow-cli [OPTIONS] COMMAND PROJECT\n"
    "       merrow-cli locate PROJECT FILE:LINE\n"
    "       merrow-cli new [--board CHIP] NAME\n"
    "       merrow-cli --help | --version\n"
    "\n"
    "Commands, in the order of a build:\n"
    "  preprocess PROJECT   write PROJECT's .p51, .asi and (when needed) .ila\n"
    "  compile PROJECT      run the compiler on the .p51; it writes .a51 and .l51\n"
    "  postprocess PROJECT  merge PROJECT's .a51, .asi and .ila into its .a80\n"
    "  assemble PROJECT     run the assembler on the .a80; it writes .lst\n"
    "  link PROJECT         run PROJECT's own .bat, given its name\n"
    "  build PROJECT        all of them in one run, link only when the .bat\n"
    "                       exists; stops at the first step that fails; then\n"
    "                       the program's size, when a fresh .hex exists\n"
    "  map PROJECT          the memory map of the program in PROJECT's .hex\n"
    "  simulate PROJECT     run the program in PROJECT's .hex in the simulator\n"
    "                       on the board's chip: its serial output on standard\n"
    "                       output as it is sent, then how the run ended and\n"
    "                       the ports on standard error\n"
    "  program PROJECT      put the program in PROJECT's .hex onto the chip with\n"
    "                       the board's programmer command, once it is built\n"
    "                       and fits the board's chip (PROJECT's .board, else\n"
    "                       the settings file)\n"
    "  clean PROJECT        remove the files made from PROJECT (.p51 .asi .ila\n"
    "                       .a51 .l51 .a80 .lst .hex .bin .adf and the\n"
    "                       assembler's backups .hex~ ...), never the source\n"
    "  new NAME             write a new project NAME.p80 from a template that\n"
    "                       builds as it stands; never over a file; with\n"
    "                       --board CHIP, one that greets on CHIP's serial\n"
    "                       port at 9600 baud, and NAME.board for CHIP\n"
    "  locate PROJECT FILE:LINE\n"
    "                       the source line that a line of a generated file\n"
    "                       (FILE: PROJECT's .p51, .asi, .ila or .a80) comes from\n"
    "\n"
    "Options, before or after the command; they stand in for the settings\n"
    "file for this run only and are never stored:\n"
    "  --compiler PATH      the compiler program; a bare name is looked up on PATH\n"
    "  --assembler PATH     the assembler program, found the same way\n"
    "  --start ADDR         external memory start address (-xADDR)\n"
    "  --debug              include debug information (-d)\n"
    "  --stop-on-error      stop compiling after the first error (-e)\n"
    "  --code-size SIZE     the chip's program memory: 2K ... 64K or bytes\n"
    "  --programmer CMD     the programmer's command: %f the .hex, %p the port\n"
    "  --port PORT          the board's programmer port\n"
    "  --chip NAME          the board's chip: 8051, 8052, AT89S52, ...\n"
    "  --clock FREQ         the board's crystal: 11.0592MHz, 12MHz, 24000000\n"
    "  --simulator PATH     the simulator (s51), found as the compiler is\n"
    "  --for TIME           simulate: stop after TIME simulated (500ms, 2s,\n"
    "                       100us; 10s when not given)\n"
    "  --input TEXT         simulate: the bytes the serial port receives\n"
    "  --input-file FILE    simulate: the serial port receives FILE's bytes\n"
    "  --expect FILE        simulate: exit 1 unless the serial output is\n"
    "                       exactly FILE's bytes\n"
    "  --timeout SECONDS    end a tool that runs longer (SIGTERM, then SIGKILL)\n"
    "  --dry-run            program: make the checks and show the command only\n"
    "  --board CHIP         new: the template for a board with CHIP on it\n"
    "  -h, --help           show this help, then exit\n"
    "  --version            show the version, then exit\n"
    "\n"
    "PROJECT is the path of the .p80 source. The processing log goes to\n"
    "standard output; messages and failures go to standard error. The tools\n"
    "run in PROJECT's directory and are waited for; each command is shown on\n"
    "standard error first. A compiler or assembler that exits 0 without\n"
    "writing a new .a51 or .lst fails its step.\n"
    "A simulation that ran to the program's end or to its time limit is done.\n"
    "Exit status: 0 done, 1 failed or a problem logged, 2 wrong usage; a\n"
    "tool's own non-zero exit status is passed on.\n"
    "\n"
    "The tool paths and compiler options come from the settings file that the\n"
    "window keeps, merrow.ini in $XDG_CONFIG_HOME, else in ~/.config; here:\n";

int Usage(std::FILE* stream, int status) {
  std::fputs(kUsage, stream);
  std::fprintf(stream, "  %s\n", merrow::Settings::DefaultFilePath().c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  merrow::SetUpProcess();
  std::setlocale(LC_TIME, "");
  ParsedCommandLine parsed = ParseCommandLine(merrow::CommandLineArguments(argc, argv));
  if (parsed.kind == ParsedCommandLine::kHelp) return WithOutputWritten(Usage(stdout, kExitOk));
  if (parsed.kind == ParsedCommandLine::kVersion) {
    std::puts("merrow-cli " MERROW_VERSION);
    return WithOutputWritten(kExitOk);
  }
  if (parsed.kind == ParsedCommandLine::kWrongUsage) {
    if (parsed.problem) WriteOwnErrorLine(*parsed.problem);
    if (!parsed.show_usage) return kExitUsage;
    return Usage(stderr, kExitUsage);
  }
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
