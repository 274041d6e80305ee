// merrow-cli build on the example project with Windows programs through
// wine: the stand-in compiler as FAKE-TANDOR.EXE, the real assembler, and a
// link batch that calls FAKE-LINK.EXE.

#include <gtest/gtest.h>

#include "WineTools.h"
#include "common/TextRules.h"
#include "e2e/DemoProject.h"
#include "tools/LaunchFile.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ReadFile;

TEST(WineBuild, AWindowsCompilerAndLinkBatchMakeTheProgram) {
  SKIP_WITHOUT_WINE();
  std::string wine = FindProgram("wine");
  struct Case {
    std::string folder;
    std::string name;
    std::string compiled;  // the compiler's file names, as merrow-cli shows them
    std::string linked;    // how the command that starts the batch ends
    std::string batch;     // the batch's name as the batch sees it, in %1
  } const cases[] = {
      {"", "demo", "demo.p51 demo.a51 demo.l51", " cmd /c ", "demo.bat"},
      // Each name whole: split, the compiler would get five names, and the
      // batch and its linker names of files that do not exist.
      {"my work", "my demo", "'my demo.p51' 'my demo.a51' 'my demo.l51'",
       " cmd /c %MERROW_BATCH% 'my demo.bat'\n", "\"my demo.bat\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoCopy demo(c.folder, c.name);
    test::WriteFile(demo.File("bat"), test::LinkBatch());

    test::ProgramResult result = demo.Build({"--compiler", FAKE_TANDOR_EXE});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    ExpectTheDemoProgram(demo);
    EXPECT_EQ(ReadFile(demo.File("abs")), ReadFile(demo.File("hex")));
    EXPECT_TRUE(Contains(result.err, wine + " " + FAKE_TANDOR_EXE + " -x8000 " + c.compiled + "\n"))
        << result.err;
    EXPECT_TRUE(Contains(result.err, wine + c.linked)) << result.err;
    // The batch ran in the project's folder, and what it and its linker
    // said came through.
    std::string ran = "linking " + c.batch;
    ran.append(" in ").append(test::WindowsPath(demo.folder)).append("\r\n");
    EXPECT_TRUE(Contains(result.out, ran)) << result.out;
    EXPECT_TRUE(Contains(result.out, "[" + c.name + ".hex]\r\n[" + c.name + ".abs]\r\n"))
        << result.out;
    EXPECT_TRUE(
        Contains(result.out, "FAKE-LINK: linked " + c.name + ".hex to " + c.name + ".abs ("))
        << result.out;
  }
}

TEST(WineBuild, AFailingWindowsCompilerOrLinkBatchStopsTheBuildWithItsOwnStatus) {
  SKIP_WITHOUT_WINE();
  struct Case {
    const char* what;
    std::string first_line;  // put before the source's first line
    std::string link_options;
    std::string said;  // by the failing program, on standard output or error
    std::string step;
    int status;
  } const cases[] = {
      {"the compiler", "{FAKE ERROR: %f(%l): fake error}{FAKE EXIT: 3}\n", "",
       // The compiler's line ends in CR LF, and still leads to the source line.
       "demo.p51(1): fake error\r\ndemo.p80:1: demo.p51(1): fake error\n", "compile", 3},
      {"the linker", "", "-fail=5", "FAKE-LINK: failing with status 5, as told\r\n", "link", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoCopy demo;
    test::WriteFile(demo.File("p80"), c.first_line + ReadFile(demo.File("p80")));
    test::WriteFile(demo.File("bat"), test::LinkBatch(c.link_options));

    test::ProgramResult result = demo.Build({"--compiler", FAKE_TANDOR_EXE});
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(Contains(result.out + result.err, c.said)) << result.out << result.err;
    EXPECT_TRUE(result.err.ends_with(test::BuildStoppedLine(c.step, c.status))) << result.err;
    EXPECT_EQ(test::Exists(demo.File("hex")), c.step == "link");
    EXPECT_FALSE(test::Exists(demo.File("abs")));
  }
}

}  // namespace
}  // namespace merrow
