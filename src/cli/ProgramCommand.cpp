#include "chain/ProgramChip.h"
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"
#include "tools/CommandText.h"

namespace merrow::cli {

int ProgramCommand(const CliArgs& args) {
  // The build command a user can paste, the project quoted as need be.
  LaunchPlan build_command;
  build_command.argv = {"merrow-cli", "build", args.project};
  std::string build = CommandText(build_command);
  ToolLaunch launch = ProgramChipLaunch(args.project, ReadBoard(args), build);
  return args.dry_run ? ShowUnstartedStep(launch) : RunUntracedStep(launch, args.timeout);
}

}  // namespace merrow::cli
