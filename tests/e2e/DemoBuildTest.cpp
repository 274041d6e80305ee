// merrow-cli build on the example project, with the stand-in compiler and
// the real assembler: the program it makes, and the steps that stop it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "DemoProject.h"
#include "common/TextRules.h"
#include "preprocess/PreProcess.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ReadFile;
using namespace std::chrono_literals;

// Each case gets a fresh copy of the example and swaps its batch file for a shell script or for
// none, so the runs share no files. The second script looks for demo.hex before it echoes, which
// shows that linking comes after assembling; its $1 is demo.bat, hence "demo.bat linked".
TEST(DemoBuild, MakesTheProgramAndLinksWhenTheProjectHasABatchFile) {
  struct Case {
    const char* batch;  // a native stand-in for the link batch; none when null
    // The exit status of the whole build: a batch that exits with 4 makes merrow-cli exit with 4
    // too, not with a general 1.
    int status;
    // Looked for anywhere in the standard output, whereas err_end must be the very last text of
    // the error output.
    std::string out_end;
    std::string err_end;
  } const cases[] = {
      {nullptr, 0, "Compilation successful.", "asm51 demo.a80\n"},
      {"#!/bin/sh\ntest -f demo.hex && echo \"$1 linked\"\n", 0, "demo.bat linked\n",
       "demo.bat demo.bat\n"},
      {"#!/bin/sh\nexit 4\n", 4, "", test::BuildStoppedLine("link", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch ? c.batch : "no batch file");
    DemoCopy demo;
    // The example's own batch is for the Windows linker.
    std::filesystem::remove(demo.File("bat"));
    if (c.batch) test::WriteExecutable(demo.File("bat"), c.batch);

    test::ProgramResult result = demo.Build();
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_TRUE(Contains(result.out, "Finished processing 3 string(s)\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Assembler procedure DELAY processed\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, c.out_end)) << result.out;
    EXPECT_TRUE(Contains(result.err, "fake-tandor-compiler -x8000 demo.p51 demo.a51 demo.l51\n"))
        << result.err;
    // Without a batch the last error text is the assembler's command line, so a link step that ran
    // after it would fail the check here.
    EXPECT_TRUE(result.err.ends_with(c.err_end)) << result.err;
    // Holds for the batch that exits with 4 as well: the HEX file is complete before the link step
    // and stays when that step fails.
    ExpectTheDemoProgram(demo);
  }
}

TEST(DemoBuild, AFailingStepStopsTheBuildAndNamesIt) {
  // An old compiler output that no step of this build wrote.
  auto old_compiler_output = [](const DemoCopy& demo) {
    test::WriteFile(demo.File("a51"), "old\r\n");
    // An hour back makes the file plainly older than the build, even where file times are coarse.
    std::filesystem::last_write_time(demo.File("a51"),
                                     std::filesystem::file_time_type::clock::now() - 1h);
  };
  auto bad_instruction = [](const DemoCopy& demo) {
    std::string source = ReadFile(demo.File("p80"));
    std::string loop = "DLOOP:  DJNZ    R7,DLOOP\n";
    // The added line sits in the body of the assembler procedure, so the build gets as far as the
    // assembler before it fails. If the example loses the exact DJNZ line, find gives npos and
    // replace throws std::out_of_range, so the case cannot run on an unchanged source.
    source.replace(source.find(loop), loop.size(), loop + "        BOGUS   R7\n");
    test::WriteFile(demo.File("p80"), source);
  };
  struct Case {
    const char* what;
    std::function<void(const DemoCopy&)> setup;
    const char* compiler_script;  // in place of the stand-in compiler; none when null
    std::vector<std::string> options;
    std::string step;
    std::string message;
    // True for the two assembler cases, because post-processing has written the .a80 file by the
    // time a missing assembler or a bad instruction stops the build.
    bool final_source_written;
    const char* compiler_output_left = nullptr;  // what the .a51 holds after, when it is checked
  } const cases[] = {
      {"no project",
       [](const DemoCopy& demo) { std::filesystem::remove(demo.File("p80")); },
       nullptr,
       {},
       "preprocess",
       "merrow-cli: project not found: demo.p80",
       false},
      {"a compiler that fails",
       {},
       "#!/bin/sh\necho 'demo.p51(3): error' >&2\nexit 1\n",
       {},
       "compile",
       "demo.p51(3): error",
       false},
      {"a compiler that writes nothing",
       old_compiler_output,
       "#!/bin/sh\nexit 0\n",
       {},
       "compile",
       "The compiler output demo.a51 is as an earlier run left it: it was not written by this run",
       false,
       "old\r\n"},
      {"a failure in post-processing",
       {},
       "#!/bin/sh\nrm demo.asi\necho > demo.a51\n",
       {},
       "postprocess",
       "File not found.\ndemo.asi",
       false},
      {"no assembler",
       {},
       nullptr,
       {"--assembler", "/nonexistent/asm51"},
       "assemble",
       "merrow-cli: assembler not found: /nonexistent/asm51 (give --assembler PATH, or set it in "
       "the window)",
       true},
      {"an assembler error",
       bad_instruction,
       nullptr,
       {},
       "assemble",
       "asm51: demo.a80 did not assemble",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoCopy demo;
    std::filesystem::remove(demo.File("bat"));
    // Calling an empty std::function throws std::bad_function_call, so the cases that give {} must
    // be skipped.
    if (c.setup) c.setup(demo);
    std::vector<std::string> options = c.options;
    if (c.compiler_script) {
      std::string compiler = test::WriteExecutable(demo.dir.File("compiler"), c.compiler_script);
      options.insert(options.end(), {"--compiler", compiler});
    }

    test::ProgramResult result = demo.Build(options);
    EXPECT_EQ(result.status, 1);
    // The message must stand directly before the closing line, so output of a later step would
    // break the match.
    EXPECT_TRUE(result.err.ends_with(c.message + "\n" + test::BuildStoppedLine(c.step, 1)))
        << result.err;
    EXPECT_EQ(test::Exists(demo.File("a80")), c.final_source_written);
    EXPECT_FALSE(test::Exists(demo.File("hex")));
    if (c.compiler_output_left) {
      EXPECT_EQ(ReadFile(demo.File("a51")), c.compiler_output_left);
    }
  }
}

}  // namespace
}  // namespace merrow
