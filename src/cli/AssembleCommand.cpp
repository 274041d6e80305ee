/*
 * Runs the assembler alone: without a tool nothing is launched and the command fails, otherwise
 * the result of RunToolStep is the exit status.
 */
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"

namespace merrow::cli {

int AssembleCommand(const CliArgs& args) {
  ToolSettings tools = ReadToolSettings(args);
  std::string assembler = FindTool(kAssemblerRole, tools.assembler_path);
  if (assembler.empty()) return kExitFailed;
  return RunToolStep(args.project, AssembleLaunch(assembler, args.project), args.timeout,
                     AssemblerListingOf(args.project));
}

}  // namespace merrow::cli
