// merrow-cli map on small projects and HEX files of the test's own, with a
// settings file of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "memory/CodeSize.h"
#include "preprocess/PreProcess.h"
#include "settings/Settings.h"
#include "support/HexRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::CrLfLines;
using test::HexRecord;
using test::kHexEnd;

/// The record of the two strings' bytes, at 0010.
const std::string kStrings = HexRecord("0C0010000548656C6C6F05576F726C64");

struct CliMap : ::testing::Test {
  test::TempDir dir;
  std::string config = dir.File("config");

  CliMap() {
    // Two strings from $0010: the table is 0010-001B.
    test::WriteFile(dir.File("demo.p80"),
                    CrLfLines({"program demo;", "Strings", "START AT $0010", "A := 'Hello';",
                               "B := 'World';", "", "begin", "end."}));
  }
  void WriteProgram(const std::string& text) const {
    test::WriteFile(dir.File("demo.hex"), text);
    // Made after the source, as a build makes it.
    std::filesystem::last_write_time(
        dir.File("demo.p80"),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  test::ProgramResult Map(std::vector<std::string> options = {}) const {
    options.insert(options.end(), {"map", "demo.p80"});
    return test::RunCli(options, dir.Path(), {test::SettingsFolderEntry(config)});
  }
};

TEST_F(CliMap, CodeThatRunsIntoTheStringTableIsAProblem) {
  // 24 bytes of code from 0000, then the two strings from 0010.
  WriteProgram(HexRecord("18000000" + std::string(48, '0')) + kStrings + kHexEnd);
  test::ProgramResult result = Map();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Start  End   Kind           Bytes\n"
            "0000   000F  code              16\n"
            "0010   001B  string table      12\n"
            "001C   FFFF  free          65,508\n"
            "28 of 65,536 bytes used (0%), 65,508 free\n"
            "Error - Code inside the string table 0010-001B: 0010-0017 is written twice (lines 1 "
            "and 2 of demo.hex)\n");
}

TEST_F(CliMap, TheChipSizeIsTheStoredOneOrTheOptionsForOneRun) {
  WriteProgram(kStrings + kHexEnd);
  std::string settings_file = test::SettingsFileIn(config);
  struct Case {
    const char* stored;  // nothing stored when null
    std::vector<std::string> options;
    std::string summary;
  } const cases[] = {
      {nullptr, {}, "12 of 65,536 bytes used (0%), 65,524 free\n"},
      {"8K", {}, "12 of 8,192 bytes used (0%), 8,180 free\n"},
      {"8K", {"--code-size=4K"}, "12 of 4,096 bytes used (0%), 4,084 free\n"},
      {"8 K", {"--code-size", "100"}, "12 of 100 bytes used (12%), 88 free\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
    std::filesystem::remove(settings_file);
    if (c.stored) Settings(settings_file).Write(keys::kCodeSize, c.stored);
    test::ProgramResult result = Map(c.options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.ends_with("\n" + c.summary)) << result.out;
  }
  // The stored value is read only when no option stands in for it.
  test::ProgramResult result = Map();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "The chip size CodeSize=8 K in " + settings_file +
                            " is not a size; write " + kCodeSizeForms + ".\n");
  EXPECT_EQ(Map({"--code-size", "128K"}).status, 2);
}

TEST_F(CliMap, WhatCannotBeMappedIsSaidOnStandardError) {
  auto remove_project = [&] { std::filesystem::remove(dir.File("demo.p80")); };
  struct Case {
    const char* what;
    std::string program;  // no program file when empty
    std::function<void()> setup;
    std::string err;
  } const cases[] = {
      {"no program", "", {}, "Program file demo.hex not found! - Assemble the project first.\n"},
      {"a damaged program",
       HexRecord("0100000000") + ":0100010000FF\r\n" + kHexEnd,
       {},
       "demo.hex, line 2: wrong checksum FF, the record's bytes give FE.\n"},
      {"no project", kHexEnd, remove_project, "merrow-cli: project not found: demo.p80\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir.File("demo.hex"));
    if (!c.program.empty()) WriteProgram(c.program);
    if (c.setup) c.setup();
    test::ProgramResult result = Map();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(CliMap, ADeviceIsNoProject) {
  // Its derived names would be nonsense: /dev/null gives /dev/nhex.
  test::ProgramResult result =
      test::RunCli({"map", "/dev/null"}, dir.Path(), {test::SettingsFolderEntry(config)});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Project file /dev/null is no regular file - give the project's .p80 file.\n");
}

TEST_F(CliMap, AProgramOlderThanItsSourceIsNoted) {
  WriteProgram(kStrings + kHexEnd);
  // Changed a second after the build, which a clock of any grain tells apart.
  std::filesystem::last_write_time(
      dir.File("demo.p80"),
      std::filesystem::last_write_time(dir.File("demo.hex")) + std::chrono::seconds(1));
  test::ProgramResult result = Map();
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out.starts_with(
      "demo.hex is older than demo.p80: the map is of an earlier build\nStart "))
      << result.out;
}

}  // namespace
}  // namespace merrow
