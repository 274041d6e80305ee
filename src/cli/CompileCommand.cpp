#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"

namespace merrow::cli {

int CompileCommand(const CliArgs& args) {
  ToolSettings tools = ReadToolSettings(args);
  return RunToolStep(CompileLaunch(tools.compiler_path, args.project, tools.options),
                     CompilerOutputOf(args.project));
}

}  // namespace merrow::cli
