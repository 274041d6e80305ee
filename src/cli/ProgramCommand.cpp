/*
 * Prepares the launch that programs the chip, then runs it or, for a dry run, only shows it.
 */
#include "chain/ProgramChip.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"

namespace merrow::cli {

int ProgramCommand(const CliArgs& args) {
  ToolLaunch launch =
      ProgramChipLaunch(args.project, ReadBoard(args), BuildCommandText(args.project));
  return args.dry_run ? ShowUnstartedStep(launch) : RunUntracedStep(launch, args.timeout);
}

}  // namespace merrow::cli
