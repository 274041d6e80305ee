// Windows programs that wine cannot run: merrow-cli says why in one line,
// and starts nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "WineTools.h"
#include "common/TextRules.h"
#include "e2e/DemoProject.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ReadFile;

// Does without SKIP_WITHOUT_WINE: the refusal has to come from the file's own bytes, so the same
// message is expected where wine is not installed.
TEST(WinePrograms, ADosProgramIsNotHandedToWine) {
  DemoCopy demo;
  // A DOS program whose only instructions end it: MOV AX,4C00H; INT 21H.
  std::string compiler = demo.dir.File("TANDOR.EXE");
  // Lengths are passed because the bytes hold NULs, at which a plain C string would end. 18 bytes
  // and 14 of padding put the code at offset 32.
  std::string header("MZ\x25\0\x01\0\0\0\x02\0\0\0\xFF\xFF\0\0\0\x01", 18);
  test::WriteFile(compiler,
                  header + std::string(14, '\0') + std::string("\xB8\x00\x4C\xCD\x21", 5));

  test::ProgramResult result = demo.Build({"--compiler", compiler});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.ends_with(
      "merrow-cli: Unable to start " + compiler +
      ": TANDOR.EXE is a DOS program, which wine cannot run (DOSBox can: see the user guide)\n" +
      test::BuildStoppedLine("compile", 1)))
      << result.err;
}

TEST(WinePrograms, A32BitProgramRunsOrFailsWithWinesReasonInOneLine) {
  SKIP_WITHOUT_WINE();
  if (std::string(FAKE_TANDOR32_EXE).empty())
    GTEST_SKIP() << "no 32-bit MinGW-w64 cross compiler built FAKE-TANDOR32.EXE "
                    "(scripts/install-deps installs g++-mingw-w64-i686)";
  DemoCopy demo;
  // Run apart, so that the stderr checked below is that of compile alone.
  ASSERT_EQ(demo.Cli("preprocess").status, 0);

  test::ProgramResult result =
      test::RunCli({"compile", "--compiler", FAKE_TANDOR32_EXE, "demo.p80"}, demo.folder,
                   {"XDG_CONFIG_HOME=" + demo.dir.File(".config")});
  // Either outcome passes, as it depends on the wine installed; the end line shows that the
  // listing was written to its end.
  if (result.status == 0) {
    // This wine runs 32-bit programs.
    EXPECT_TRUE(Contains(ReadFile(demo.File("a51")), std::string(kEndLine)));
    return;
  }
  EXPECT_EQ(result.status, 1);
  // One newline in all: whatever wine itself printed must be folded into the message, not passed
  // on as lines of its own.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_TRUE(result.err.starts_with(std::string("merrow-cli: Unable to start ") +
                                     FAKE_TANDOR32_EXE +
                                     ": FAKE-TANDOR32.EXE is a 32-bit Windows program, which "
                                     "wine cannot run here: "))
      << result.err;
  // Debian's wine names the package it lacks.
  EXPECT_TRUE(Contains(result.err, "wine32")) << result.err;
  EXPECT_FALSE(test::Exists(demo.File("a51")));
}

}  // namespace
}  // namespace merrow
