/*
 * Traces a line of a generated file back to the project's source and prints it as FILE:LINE on
 * standard output. Each step that finds nothing says why and ends the command with kExitFailed.
 */
#include <cstdio>

#include "chain/SourceLocator.h"
#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "common/FileSystem.h"

namespace merrow::cli {

int LocateCommand(const CliArgs& args) {
  if (!FileExists(args.project)) {
    WriteProjectNotFound(args.project);
    return kExitFailed;
  }
  SourceLocator locator = SourceLocator::Rebuilt(args.project, WriteOwnErrorLine);
  // FILE:LINE, read as a tool line would name it.
  std::optional<GeneratedLine> named = FindGeneratedLine(args.location + ":", locator.Files());
  if (!named) {
    WriteOwnErrorLine(args.location + " is not a line of a file generated from " + args.project);
    return kExitFailed;
  }
  const std::string generated = locator.Files().Path(named->extension);
  // The location can name a generated file rightly before that file has been built, so this case
  // has a message of its own.
  if (!FileExists(generated)) {
    WriteOwnErrorLine(generated + " does not exist: build the project first");
    return kExitFailed;
  }
  std::optional<std::uint32_t> source_line = locator.SourceLine(*named);
  if (!source_line) {
    WriteOwnErrorLine(args.location + " traces to no line of " + args.project);
    return kExitFailed;
  }
  std::printf("%s:%u\n", args.project.c_str(), static_cast<unsigned>(*source_line));
  return kExitOk;
}

}  // namespace merrow::cli
