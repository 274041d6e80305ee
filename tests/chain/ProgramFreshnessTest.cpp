/*
 * Gives a project's source, final source and program chosen file times in a temporary folder and
 * checks what is said of the program's age. Each row writes the files it has and dates them, then
 * the same ProjectFiles goes to ProgramFreshness for the verdict and to StaleProgram for the
 * refusal text, which must agree with it. The final source is named first when both are newer, and
 * equal times count as current.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "chain/ProgramFreshness.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

TEST(ProgramFreshness, SaysWhetherTheProgramIsCurrent) {
  // Seconds apart from the program's time, which a clock of any grain
  // tells apart; nothing means the file does not exist.
  struct Case {
    const char* what;
    std::optional<int> program, final_source, source;
    Freshness freshness;
    std::optional<std::string> refusal;
  } const cases[] = {
      {"no program", std::nullopt, 0, 0, Freshness::kMissing,
       "demo.hex not found: build first (HINT)"},
      {"older than the final source", 0, 2, -2, Freshness::kOlderThanFinalSource,
       "demo.hex is older than demo.a80: build first (HINT)"},
      {"older than both", 0, 2, 2, Freshness::kOlderThanFinalSource,
       "demo.hex is older than demo.a80: build first (HINT)"},
      {"older than the source", 0, -2, 2, Freshness::kOlderThanSource,
       "demo.hex is older than demo.p80: build first (HINT)"},
      {"as new as both", 0, 0, 0, Freshness::kCurrent, std::nullopt},
      {"newer than both", 0, -2, -2, Freshness::kCurrent, std::nullopt},
      {"nothing built beside it", 0, std::nullopt, -2, Freshness::kCurrent, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    // An hour back, so that no offset puts a file in the future.
    const auto base = std::chrono::file_clock::now() - std::chrono::hours(1);
    auto place = [&](const std::string& name, std::optional<int> seconds) {
      if (!seconds) return;
      test::WriteFile(dir.File(name), "x");
      // Must follow the write, which would itself set the time to now.
      std::filesystem::last_write_time(dir.File(name), base + std::chrono::seconds(*seconds));
    };
    place("demo.p80", c.source);
    place("demo.a80", c.final_source);
    place("demo.hex", c.program);
    ProjectFiles files(dir.File("demo.p80"));
    EXPECT_EQ(ProgramFreshness(files), c.freshness);
    EXPECT_EQ(StaleProgram(files, "HINT"), c.refusal);
  }
}

}  // namespace
}  // namespace merrow
