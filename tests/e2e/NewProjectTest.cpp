#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;

TEST(CliNew, WritesATemplateThatBuildsAndNeverOverwrites) {
  struct Case {
    const char* name;
    const char* file;
    const char* program_line;
  } const cases[] = {
      {"hello", "hello.p80", "program hello;"},
      {"my blinker.p80", "my blinker.p80", "program my_blinker;"},
      {"8051", "8051.p80", "program P8051;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto result = RunCli({"new", c.name}, dir.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    std::string project = dir.File(c.file);
    EXPECT_EQ(result.out, std::string("Wrote ") + c.file + "; build it with: merrow-cli build " +
                              c.file + "\n");
    std::string source = ReadFile(project);
    EXPECT_TRUE(source.starts_with(std::string(c.program_line) + "\n")) << source;

    // A string section, an assembler procedure and a character literal,
    // through the stand-in compiler and the real assembler.
    auto build = RunCli(
        {"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, c.file}, dir.Path());
    EXPECT_EQ(build.status, 0) << build.out << build.err;
    EXPECT_NE(build.out.find("Processing string at $8000"), std::string::npos) << build.out;
    EXPECT_NE(build.out.find("Assembler procedure PAUSE processed"), std::string::npos);
    EXPECT_NE(
        ReadFile(dir.File(std::string(c.file).replace(std::string(c.file).size() - 3, 3, "p51")))
            .find("$41"),
        std::string::npos);

    auto again = RunCli({"new", c.name}, dir.Path());
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, std::string("merrow-cli: ") + c.file +
                             " already exists - Merrow does not write over it.\n");
    EXPECT_EQ(ReadFile(project), source);
  }
}

}  // namespace
}  // namespace merrow
