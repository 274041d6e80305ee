#include "tools/ToolOutputs.h"

#include "common/FileSystem.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"

namespace merrow {

ToolOutput CompilerOutputOf(const std::string& project_path) {
  ProjectFiles files(project_path);
  return {"compiler output", files.Path(ext::kCompilerOutput), files.Path(ext::kCompilerSource)};
}

ToolOutput AssemblerListingOf(const std::string& project_path) {
  ProjectFiles files(project_path);
  return {"assembler listing", files.Path(ext::kAssemblerListing), files.Path(ext::kFinalSource)};
}

std::string StaleOutputMessage(const ToolOutput& output) {
  auto written = ModificationTime(output.path);
  if (!written) return "The " + output.description + " " + output.path + " was not written";
  auto input_written = ModificationTime(output.input);
  if (input_written && *written < *input_written)
    return "The " + output.description + " " + output.path + " is older than " + output.input +
           ": it was not written by this run";
  return "";
}

}  // namespace merrow
