#include "cli/CliReporting.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "common/FileSystem.h"
#include "memory/MapText.h"
#include "memory/MemoryMap.h"
#include "preprocess/PreProcess.h"

namespace merrow::cli {

int MapCommand(const CliArgs& args) {
  StderrMessages messages;
  if (!FileExists(args.project)) {
    messages.ShowMessage(kProjectNotFoundMessage);
    return kExitFailed;
  }
  std::uint64_t code_size = ReadCodeSize(args);
  // Where the string table lies, as pre-processing the source finds it.
  RunState state;
  ScanRunState(args.project, state);
  std::optional<MemoryMap> map = MapProgram(args.project, state, code_size, messages);
  if (!map) return kExitFailed;
  StdoutLog log(args.project);
  for (const std::string& line : MapLines(*map)) log.Append(line);
  return log.SawProblem() ? kExitFailed : kExitOk;
}

}  // namespace merrow::cli
