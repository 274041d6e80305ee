/*
 * Runs the compile step: it reads the tool settings, looks for the compiler, and launches it only
 * when FindTool returns a path, else fails.
 */
#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/ToolStep.h"

namespace merrow::cli {

int CompileCommand(const CliArgs& args) {
  ToolSettings tools = ReadToolSettings(args);
  std::string compiler = FindTool(kCompilerRole, tools.compiler_path);
  if (compiler.empty()) return kExitFailed;
  return RunToolStep(args.project, CompileLaunch(compiler, args.project, tools.options),
                     args.timeout, CompilerOutputOf(args.project));
}

}  // namespace merrow::cli
