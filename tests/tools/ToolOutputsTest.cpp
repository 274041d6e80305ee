#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/TempDir.h"
#include "tools/ToolOutputs.h"

namespace merrow {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

TEST(ToolOutputs, AnOutputIsStaleWhenMissingOrOlderThanItsInput) {
  TempDir dir;
  ToolOutput output = CompilerOutputOf(dir.File("demo.p80"));
  EXPECT_EQ(output.path, dir.File("demo.a51"));
  EXPECT_EQ(output.input, dir.File("demo.p51"));
  const auto kInputTime = std::filesystem::file_time_type::clock::now() - 10s;
  const std::string kOlder = "The compiler output " + output.path + " is older than " +
                             output.input + ": it was not written by this run";

  struct Case {
    const char* what;
    bool input_exists;
    std::optional<std::chrono::nanoseconds> output_offset;  // from the input's time
    std::string message;
  } const cases[] = {
      {"missing", true, std::nullopt, "The compiler output " + output.path + " was not written"},
      {"a millisecond older", true, -1ms, kOlder},
      {"a microsecond older", true, -1us, kOlder},
      {"as new", true, 0ns, ""},
      {"newer", true, 1ms, ""},
      {"without an input", false, 0ns, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(output.path);
    std::filesystem::remove(output.input);
    if (c.input_exists) {
      test::WriteFile(output.input, "");
      std::filesystem::last_write_time(output.input, kInputTime);
    }
    if (c.output_offset) {
      test::WriteFile(output.path, "");
      std::filesystem::last_write_time(output.path, kInputTime + *c.output_offset);
    }
    EXPECT_EQ(StaleOutputMessage(output), c.message) << c.what;
  }
}

TEST(ToolOutputs, TheAssemblerListingIsMadeFromTheFinalSource) {
  ToolOutput listing = AssemblerListingOf("/w/demo.p80");
  EXPECT_EQ(listing.path, "/w/demo.lst");
  EXPECT_EQ(listing.input, "/w/demo.a80");
  EXPECT_EQ(StaleOutputMessage(listing), "The assembler listing /w/demo.lst was not written");
}

}  // namespace
}  // namespace merrow
