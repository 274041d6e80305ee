#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"

namespace merrow::cli {

int AssembleCommand(const CliArgs& args) {
  ToolSettings tools = ReadToolSettings(args);
  return RunToolStep(AssembleLaunch(tools.assembler_path, args.project),
                     AssemblerListingOf(args.project));
}

}  // namespace merrow::cli
