/*
 * Builds the launches behind the tool buttons, deriving file names and the working directory from
 * the project path through ProjectFiles. Compiling, assembling and linking share one helper that
 * checks for the program and yields either a refusal or a ready request. Viewing and editing make
 * plain requests that name just a file. Nothing is started here.
 */
#include "tools/ToolLaunches.h"

#include "common/FileSystem.h"
#include "project/ProjectFiles.h"

namespace merrow {
namespace {

/// A program started in the project's directory, after checking that it
/// exists.
ToolLaunch ProgramLaunch(const std::string& program, ToolArguments arguments,
                         const ProjectFiles& files, std::string not_found_message) {
  // The message comes from the caller because the remedy differs by tool; a refused launch carries
  // an empty request.
  if (!FileExists(program)) return RefusedLaunch(std::move(not_found_message));
  return ReadyLaunch(
      {program, std::move(arguments.options), files.ProjectDir(), std::move(arguments.files)});
}

// Options and directory are left empty, as the file is to be opened and not run with arguments.
LaunchRequest OpenRequest(std::string file) { return {std::move(file), "", ""}; }

}  // namespace

// DecideToolStart uses this text when the plan turns out to be a document.
std::string NotAProgramMessage(const std::string& path) {
  return path + " is not an executable program";
}

std::string LinkBatchNotFoundMessage(const std::string& batch_path) {
  return "Batch file " + batch_path + " not found! - You have to create this file yourself.";
}

ToolLaunch CompileLaunch(const std::string& compiler_path, const std::string& project_path,
                         const CompilerOptions& options) {
  ProjectFiles files(project_path);
  return ProgramLaunch(compiler_path, CompileArguments(options, files), files,
                       kCompilerNotFoundMessage);
}

ToolLaunch AssembleLaunch(const std::string& assembler_path, const std::string& project_path) {
  ProjectFiles files(project_path);
  return ProgramLaunch(assembler_path, AssembleArguments(files), files, kAssemblerNotFoundMessage);
}

ToolLaunch LinkLaunch(const std::string& project_path) {
  ProjectFiles files(project_path);
  // The batch is itself the program to start, so its path serves for the existence check, the
  // request and the message.
  std::string batch = files.Path(ext::kLinkBatch);
  return ProgramLaunch(batch, LinkArguments(files), files, LinkBatchNotFoundMessage(batch));
}

LaunchRequest ViewCompilerListingRequest(const std::string& project_path) {
  return OpenRequest(ProjectFiles(project_path).Path(ext::kCompilerListing));
}

LaunchRequest ViewAssemblerListingRequest(const std::string& project_path) {
  return OpenRequest(ProjectFiles(project_path).Path(ext::kAssemblerListing));
}

// Takes the project path as it stands, where the listing requests derive theirs from it.
LaunchRequest EditProjectRequest(const std::string& project_path) {
  return OpenRequest(project_path);
}

}  // namespace merrow
