/*
 * Checks the launch requests built from a project's path for compiling, assembling, linking,
 * viewing and editing. The first three give a ToolLaunch, which carries either a request or the
 * message that refuses it; viewing and editing give a bare request. Nothing is started here:
 * requests are compared as values, and the files made are there only to be found.
 */
#include <gtest/gtest.h>

#include "project/ProjectFiles.h"
#include "support/TempDir.h"
#include "tools/ToolLaunches.h"

namespace merrow {
namespace {

using test::TempDir;
using test::WriteFile;

// Passed where a path belongs. Neither text holds a slash or names a file, so as a project it
// gives an empty directory, and as a compiler it is refused as not found.
constexpr const char* kProjectPlaceholder = "Double click here to select a project (.p80) file";
constexpr const char* kCompilerPlaceholder = "Double click here to select Tandor Compiler path";

TEST(ToolLaunches, CompileStartsTheCompilerInTheProjectDirectory) {
  TempDir dir;
  std::string compiler = dir.File("tandor");
  // An empty file without execute permission is enough: the launch is refused for a missing
  // program, not for an unsuitable one.
  WriteFile(compiler, "");
  // The argument text itself is CompileArguments', tested with the tool chain.
  const CompilerOptions options{true, false, "4000"};
  struct Case {
    std::string project;
    std::string directory;
  } const cases[] = {
      {"/home/ann/8051/demo.p80", "/home/ann/8051/"},
      {"/w/my demo.p80", "/w/"},
      // Compile does not check the project: names come from the placeholder.
      {kProjectPlaceholder, ""},
  };
  for (const Case& c : cases) {
    ToolLaunch launch = CompileLaunch(compiler, c.project, options);
    // The same options and project give the expected text, so what is tested is where it goes:
    // options into the parameter text, files into the separate list, where "my demo" keeps its
    // blank.
    ToolArguments arguments = CompileArguments(options, ProjectFiles(c.project));
    EXPECT_FALSE(launch.Refused()) << c.project;
    EXPECT_EQ(launch.request,
              (LaunchRequest{compiler, arguments.options, c.directory, arguments.files}))
        << c.project;
  }
}

TEST(ToolLaunches, AssembleAndLinkStartInTheProjectDirectory) {
  TempDir dir;
  std::string assembler = dir.File("asm51");
  WriteFile(assembler, "");
  // Not written to disk: both launches take their file names from this path and do not ask for the
  // project to exist.
  std::string project = dir.File("my demo.p80");
  std::string batch = dir.File("my demo.bat");
  WriteFile(batch, "");

  ToolLaunch assemble = AssembleLaunch(assembler, project);
  EXPECT_FALSE(assemble.Refused());
  // The source is a bare name, which works because the assembler starts in the project's
  // directory.
  EXPECT_EQ(assemble.request, (LaunchRequest{assembler, "", dir.Path() + "/", {"my demo.a80"}}));

  ToolLaunch link = LinkLaunch(project);
  EXPECT_FALSE(link.Refused());
  // The batch file is started by its full path and also gets its own bare name as its argument.
  EXPECT_EQ(link.request, (LaunchRequest{batch, "", dir.Path() + "/", {"my demo.bat"}}));
}

TEST(ToolLaunches, MissingProgramsGiveTheirMessagesAndNoRequest) {
  TempDir dir;
  std::string project = dir.File("demo.p80");
  WriteFile(project, "");
  ToolLaunch compile = CompileLaunch(kCompilerPlaceholder, project, {false, false, "8000"});
  EXPECT_EQ(
      compile.message,
      "Pascal Compiler .exe file not found! - Double click on the compiler label to locate it.");
  ToolLaunch assemble = AssembleLaunch(dir.Path(), project);  // a directory is no program
  EXPECT_EQ(assemble.message,
            "8051 Assembler .exe file not found! - double click assembler label to locate.");
  ToolLaunch link = LinkLaunch(project);
  EXPECT_EQ(link.message, "Batch file " + dir.File("demo.bat") +
                              " not found! - You have to create this file yourself.");
  for (const ToolLaunch& launch : {compile, assemble, link}) {
    EXPECT_TRUE(launch.Refused());
    // A refused launch keeps an empty request, so it holds nothing that could be started.
    EXPECT_EQ(launch.request, LaunchRequest{});
  }
}

TEST(ToolLaunches, ViewAndEditOpenTheirFilesUnchecked) {
  // Only the extension changes: .p80 becomes .l51 for the compiler's listing and .lst for the
  // assembler's. None of these files exists, and the request is made all the same.
  EXPECT_EQ(ViewCompilerListingRequest("/w/demo.p80"), (LaunchRequest{"/w/demo.l51", "", ""}));
  EXPECT_EQ(ViewAssemblerListingRequest("/w/demo.p80"), (LaunchRequest{"/w/demo.lst", "", ""}));
  EXPECT_EQ(EditProjectRequest("/w/demo.p80"), (LaunchRequest{"/w/demo.p80", "", ""}));
  EXPECT_EQ(EditProjectRequest(kProjectPlaceholder), (LaunchRequest{kProjectPlaceholder, "", ""}));
}

}  // namespace
}  // namespace merrow
