/*
 * Builds the arguments for the compiler, assembler and link batch, keeping option text apart from
 * file names so that blanks in a name cannot split it.
 */
#include "project/ToolChain.h"

namespace merrow {

ToolArguments CompileArguments(const CompilerOptions& options, const ProjectFiles& files) {
  ToolArguments arguments;
  if (options.debug) arguments.options += "-d ";
  if (options.stop_on_error) arguments.options += "-e ";
  // No blank follows, because the address joins directly: "8000" gives "-x8000".
  arguments.options += "-x";
  arguments.options += options.start_address;
  for (std::string_view extension :
       {ext::kCompilerSource, ext::kCompilerOutput, ext::kCompilerListing})
    arguments.files.push_back(files.ArgumentName(extension));
  return arguments;
}

ToolArguments AssembleArguments(const ProjectFiles& files) {
  return {"", {files.ArgumentName(ext::kFinalSource)}};
}

ToolArguments LinkArguments(const ProjectFiles& files) {
  return {"", {files.ArgumentName(ext::kLinkBatch)}};
}

}  // namespace merrow
