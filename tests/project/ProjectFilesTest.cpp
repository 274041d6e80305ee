/*
 * Checks the names derived from a project path and the arguments built from them for the compiler,
 * the assembler and the linker. ProjectFiles splits the path after the last directory separator
 * and cuts three characters off the rest; an extension is then appended to what remains. The
 * argument builders use the names without the directory, so the tools find their files only when
 * run in the project's directory.
 */
#include <gtest/gtest.h>

#include "common/FileSystem.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

TEST(ProjectFiles, DerivesEveryNameFromThePath) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
  };
  // The cut goes by length and does not look for a dot: demo.p80 leaves "demo.", which makes
  // demo.p51, while demo.p leaves "dem", which makes demp51. Any text is taken as a path, even a
  // prompt.
  const Case everywhere[] = {
      {"/home/ann/8051/demo.p80", "/home/ann/8051/", "demo."},
      {"demo.p80", "", "demo."},
      {"demo.p", "", "dem"},    // always three characters off
      {"dir/abc", "dir/", ""},  // three characters or fewer
      {"x", "", ""},
      {"Double click here to select a project (.p80) file", "",
       "Double click here to select a project (.p80) f"},
  };
  // On Linux "\" and ":" are characters of a name like any other.
  const Case posix[] = {
      {"C:\\work\\demo.p80", "", "C:\\work\\demo."},
      {"a:b.p80", "", "a:b."},
      {"dir/a\\b:c.p80", "dir/", "a\\b:c."},
  };
  // A drive's colon ends the directory even without a backslash after it, and both kinds of slash
  // separate.
  const Case windows[] = {
      {"C:\\work\\demo.p80", "C:\\work\\", "demo."},
      {"A:demo.p80", "A:", "demo."},
      {"C:\\a/b\\c.p80", "C:\\a/b\\", "c."},
  };
  std::vector<Case> cases(std::begin(everywhere), std::end(everywhere));
  // Chosen at run time, so both tables are compiled on each system and a mistake in one shows up
  // everywhere.
  if (DirectorySeparators() == "/")
    cases.insert(cases.end(), std::begin(posix), std::end(posix));
  else
    cases.insert(cases.end(), std::begin(windows), std::end(windows));
  for (const Case& c : cases) {
    ProjectFiles files(c.path);
    EXPECT_EQ(files.ProjectDir(), c.dir) << c.path;
    EXPECT_EQ(files.ProjectName(), c.name) << c.path;
    EXPECT_EQ(files.ProjectStem(), std::string(c.dir) + c.name) << c.path;
    EXPECT_EQ(files.Path(ext::kCompilerSource), std::string(c.dir) + c.name + "p51") << c.path;
    EXPECT_EQ(files.BareName(ext::kCompilerSource), std::string(c.name) + "p51") << c.path;
  }
}

TEST(ToolChain, BuildsTheCommandLineArguments) {
  using Files = std::vector<std::string>;
  ProjectFiles files("/work/demo.p80");
  const Files compiled = {"demo.p51", "demo.a51", "demo.l51"};
  // The two flags add -d and -e, in that order. The start address always follows, so that an empty
  // one leaves a bare -x. The options are one string, whereas the files stay separate entries; a
  // blank in a name therefore needs no quotes here.
  EXPECT_EQ(CompileArguments({true, true, "8000"}, files),
            (ToolArguments{"-d -e -x8000", compiled}));
  EXPECT_EQ(CompileArguments({false, true, "8000"}, files), (ToolArguments{"-e -x8000", compiled}));
  EXPECT_EQ(CompileArguments({false, false, ""}, files), (ToolArguments{"-x", compiled}));
  EXPECT_EQ(CompileArguments({false, false, "4000"}, ProjectFiles("/w/my prog.p80")),
            (ToolArguments{"-x4000", {"my prog.p51", "my prog.a51", "my prog.l51"}}));
  EXPECT_EQ(AssembleArguments(files), (ToolArguments{"", {"demo.a80"}}));
  EXPECT_EQ(LinkArguments(files), (ToolArguments{"", {"demo.bat"}}));
  // A name that begins with "-" would be taken for an option.
  const ProjectFiles dashed("/w/-d.p80");
  EXPECT_EQ(CompileArguments({false, false, "8000"}, dashed),
            (ToolArguments{"-x8000", {"./-d.p51", "./-d.a51", "./-d.l51"}}));
  // The prefix goes on the files alone; an empty option string stays empty.
  EXPECT_EQ(AssembleArguments(dashed), (ToolArguments{"", {"./-d.a80"}}));
  EXPECT_EQ(LinkArguments(dashed), (ToolArguments{"", {"./-d.bat"}}));
}

}  // namespace
}  // namespace merrow
