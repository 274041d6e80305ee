// The commands that use the built program refuse one that is not current,
// with the same text, and start nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

TEST(CliStaleProgram, IsRefusedByEveryCommandThatUsesIt) {
  test::TempDir dir;
  test::WriteFile(dir.File("demo.a80"), "\tEND\r\n");
  test::WriteFile(dir.File("demo.hex"), ":00000001FF\r\n");
  test::WriteFile(dir.File("demo.p80"), "program demo;\r\nbegin\r\nend.\r\n");
  // The source edited a second after the build, which a clock of any grain
  // tells apart.
  const auto built = std::filesystem::last_write_time(dir.File("demo.hex"));
  std::filesystem::last_write_time(dir.File("demo.a80"), built);
  std::filesystem::last_write_time(dir.File("demo.p80"), built + std::chrono::seconds(1));
  // A programmer and a simulator that would leave a trace if started.
  test::WriteFile(dir.File("demo.board"), "[programmer]\r\nCommand=touch started\r\n");
  const std::vector<std::string> commands[] = {
      {"program", "demo.p80"}, {"--simulator", "/bin/touch", "simulate", "demo.p80"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[command.size() - 2]);
    test::ProgramResult result =
        test::RunCli(command, dir.Path(), {"XDG_CONFIG_HOME=" + dir.File("config")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "merrow-cli: demo.hex is older than demo.p80: build first (merrow-cli build "
              "demo.p80)\n");
    EXPECT_FALSE(test::Exists(dir.File("started")));
  }
}

}  // namespace
}  // namespace merrow
