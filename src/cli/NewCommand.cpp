/*
 * Writes a new project, for a chosen chip or a plain one, and says how to build it.
 */
#include "board/BoardTemplate.h"
#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "project/NewProject.h"

namespace merrow::cli {

int NewCommand(const CliArgs& args) {
  std::string path = NewProjectPath(args.project);
  const Chip* chip = args.board_template ? FindChip(*args.board_template) : nullptr;
  // Either writer gives back the reason for a refusal, and nothing on success.
  if (std::optional<std::string> refused =
          chip ? WriteBoardProject(path, *chip) : WriteNewProject(path)) {
    WriteOwnErrorLine(*refused);
    return kExitFailed;
  }
  StdoutLog log(path);
  log.Append("Wrote " + path + "; build it with: merrow-cli build " + path);
  return kExitOk;
}

}  // namespace merrow::cli
