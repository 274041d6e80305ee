#include "cli/Commands.h"
#include "cli/ToolStep.h"

namespace merrow::cli {

// The batch's outputs are the user's own business: nothing is checked after it.
int LinkCommand(const CliArgs& args) {
  if (FindLinkBatch(args.project).empty()) return kExitFailed;
  return RunToolStep(args.project, LinkLaunch(args.project), args.timeout);
}

}  // namespace merrow::cli
