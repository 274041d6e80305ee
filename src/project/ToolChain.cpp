#include "project/ToolChain.h"

namespace merrow {

std::string CompileParameters(const CompilerOptions& options, const ProjectFiles& files) {
  std::string parameters;
  if (options.debug) parameters += "-d ";
  if (options.stop_on_error) parameters += "-e ";
  parameters += "-x";
  parameters += options.start_address;
  for (std::string_view extension :
       {ext::kCompilerSource, ext::kCompilerOutput, ext::kCompilerListing}) {
    parameters += ' ';
    parameters += files.BareName(extension);
  }
  return parameters;
}

std::string AssembleParameters(const ProjectFiles& files) {
  return files.BareName(ext::kFinalSource);
}

std::string LinkParameters(const ProjectFiles& files) { return files.BareName(ext::kLinkBatch); }

}  // namespace merrow
