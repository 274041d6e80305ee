// The memory map of the example project built through the whole chain: what
// merrow-cli build ends with, and what merrow-cli map prints.

#include <gtest/gtest.h>

#include <filesystem>

#include "DemoProject.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ProgramResult;

// The counts follow from the example: code at 0000-002A is 2B hex, or 43 bytes, and the three
// strings with their length bytes take 18 + 10 + 11 = 39, together 82. The map command reads the
// copy that the build has just filled, so it must run second.
TEST(DemoMap, TheBuildEndsWithTheSummaryAndMapPrintsTheWholeMap) {
  DemoCopy demo;
  std::filesystem::remove(demo.File("bat"));  // the example's own is for the Windows linker
  ProgramResult build = demo.Build();
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_TRUE(build.out.ends_with("\n82 of 65,536 bytes used (0%), 65,454 free\n")) << build.out;

  ProgramResult map = demo.Cli("map");
  EXPECT_EQ(map.status, 0) << map.err;
  EXPECT_EQ(map.err, "");
  EXPECT_EQ(map.out,
            "Start  End   Kind           Bytes\n"
            "0000   002A  code              43\n"
            "002B   7FFF  free          32,725\n"
            "8000   8026  string table      39\n"
            "8027   FFFF  free          32,729\n"
            "82 of 65,536 bytes used (0%), 65,454 free\n");
}

TEST(DemoMap, AProgramLargerThanTheChipStopsTheBuildAtTheMap) {
  DemoCopy demo;
  std::filesystem::remove(demo.File("bat"));
  // 2,080 bytes more in the assembler procedure.
  std::string source = test::ReadFile(demo.File("p80"));
  std::string loop = "DLOOP:  DJNZ    R7,DLOOP\n";
  std::string table;
  // Each line gives 16 bytes, so 130 lines add 2,080 and the code grows from 43 to 2,123 bytes,
  // ending at 084A.
  for (int i = 0; i < 130; ++i) table += "        DB      0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n";
  source.replace(source.find(loop), loop.size(), loop + table);
  test::WriteFile(demo.File("p80"), source);

  ProgramResult build = demo.Build({"--code-size", "2K"});
  EXPECT_EQ(build.status, 1);
  // Of the 2,123 code bytes 2,048 fit, which leaves 75 beyond the chip; with the 39 string bytes
  // at 8000 that makes 114.
  const std::string summary_and_problems =
      "2,048 of 2,048 bytes used (100%), 0 free, and 114 bytes beyond the chip\n"
      "Error - Code 0800-084A lies beyond the chip's 2,048 bytes (0000-07FF)\n"
      "Error - String table 8000-8026 lies beyond the chip's 2,048 bytes (0000-07FF)\n";
  EXPECT_TRUE(build.out.ends_with("\n" + summary_and_problems)) << build.out;
  EXPECT_TRUE(build.err.ends_with("merrow-cli: build stopped at the map step (exit status 1)\n"))
      << build.err;

  // The stopped build still leaves enough for a full map, which splits the code at the chip's end,
  // 0800. The command prints it all and then exits with 1 because of the problems.
  ProgramResult map = demo.Cli("map", {"--code-size", "2K"});
  EXPECT_EQ(map.status, 1);
  EXPECT_EQ(map.out,
            "Start  End   Kind                          Bytes\n"
            "0000   07FF  code                          2,048\n"
            "0800   084A  code beyond the chip             75\n"
            "8000   8026  string table beyond the chip     39\n" +
                summary_and_problems);
}

}  // namespace
}  // namespace merrow
