#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "project/NewProject.h"

namespace merrow::cli {

int NewCommand(const CliArgs& args) {
  std::string path = NewProjectPath(args.project);
  if (std::optional<std::string> refused = WriteNewProject(path)) {
    WriteOwnErrorLine(*refused);
    return kExitFailed;
  }
  StdoutLog log(path);
  log.Append("Wrote " + path + "; build it with: merrow-cli build " + path);
  return kExitOk;
}

}  // namespace merrow::cli
