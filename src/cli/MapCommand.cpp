/*
 * Prints the memory map of the project's program line by line, or fails when there is none.
 */
#include "chain/ProgramMap.h"
#include "cli/CliReporting.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "memory/MapText.h"

namespace merrow::cli {

int MapCommand(const CliArgs& args) {
  StderrMessages messages(args.project);
  std::optional<MemoryMap> map = MapProjectProgram(args.project, ReadCodeSize(args), messages);
  if (!map) return kExitFailed;
  StdoutLog log(args.project);
  for (const std::string& line : MapLines(*map)) log.Append(line);
  // Asked after the loop, so a problem fails the command but the map is still printed whole.
  return log.SawProblem() ? kExitFailed : kExitOk;
}

}  // namespace merrow::cli
