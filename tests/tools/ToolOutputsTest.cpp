/*
 * Checks how the output file of a tool is judged once the tool has run. The state of the file is
 * taken before the run and compared with what is there afterwards; the answer is a message when
 * the file is missing or untouched, and nothing when it was written. The calls must keep this
 * order: arrange the old file, take its state, run the tool, ask.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/TempDir.h"
#include "tools/ToolOutputs.h"

namespace merrow {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

TEST(ToolOutputs, AnOutputIsFreshOnlyWhenTheToolWroteIt) {
  TempDir dir;
  ToolOutput output = CompilerOutputOf(dir.File("demo.p80"));
  EXPECT_EQ(output.path, dir.File("demo.a51"));
  const std::string kLeft = "The compiler output " + output.path +
                            " is as an earlier run left it: it was not written by this run";
  const auto now = std::filesystem::file_time_type::clock::now();
  const std::string kMissing = "The compiler output " + output.path + " was not written";
  struct Case {
    const char* what;
    std::optional<std::chrono::seconds> before;  // the old output and its time, from now
    std::function<void()> tool;                  // what the tool does to the output
    std::optional<std::string> message;
  } const cases[] = {
      {"not written", std::nullopt, [] {}, kMissing},
      {"removed", 0s, [&] { std::filesystem::remove(output.path); }, kMissing},
      {"left with an old time", -3600s, [] {}, kLeft},
      {"left with the time of now", 0s, [] {}, kLeft},
      {"left with a future time", 3600s, [] {}, kLeft},
      {"written new", std::nullopt, [&] { test::WriteFile(output.path, "new"); }, std::nullopt},
      {"written over at once, the same size", 0s, [&] { test::WriteFile(output.path, "old"); },
       std::nullopt},
      {"replaced, its time set back", 0s,
       [&] {
         // The new file has the same three bytes and a time an hour before now, so neither its
         // size nor a later time gives the write away.
         std::filesystem::remove(output.path);
         test::WriteFile(output.path, "old");
         std::filesystem::last_write_time(output.path, now - 1h);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    // An earlier case may have left the file behind.
    std::filesystem::remove(output.path);
    if (c.before) {
      test::WriteFile(output.path, "old");
      std::filesystem::last_write_time(output.path, now + *c.before);
    }
    // Taken after the old time is set; otherwise setting the time would itself count as a change.
    FileState before = StateBeforeTool(output);
    c.tool();
    EXPECT_EQ(StaleOutputMessage(output, before), c.message) << c.what;
  }
}

TEST(ToolOutputs, TheAssemblerListingIsTheProjectsLst) {
  ToolOutput listing = AssemblerListingOf("/w/demo.p80");
  EXPECT_EQ(listing.path, "/w/demo.lst");
  EXPECT_EQ(StaleOutputMessage(listing, StateOf(listing.path)),
            "The assembler listing /w/demo.lst was not written");
}

}  // namespace
}  // namespace merrow
