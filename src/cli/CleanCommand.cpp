/*
 * Removes the project's derived files and logs each returned name; finding none to remove still
 * counts as success.
 */
#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "project/DerivedFiles.h"

namespace merrow::cli {

int CleanCommand(const CliArgs& args) {
  StdoutLog log(args.project);
  for (const std::string& removed : RemoveDerivedFiles(args.project))
    log.Append("Removed " + removed);
  return kExitOk;
}

}  // namespace merrow::cli
