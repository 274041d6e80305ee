// The window's Compile and Link buttons on Windows programs: they run the
// commands merrow-cli runs, through wine, in the project's folder, and
// report them in the log; here a folder and a project whose names hold a
// blank.

#include <algorithm>
#include <filesystem>

#include "WineTools.h"
#include "project/ToolChain.h"
#include "tools/CommandText.h"
#include "tools/LaunchFile.h"
#include "tools/ToolLaunches.h"
#include "ui/WindowFixture.h"

namespace merrow::test {
namespace {

class WineButtonsTest : public WindowTest {
 protected:
  WineButtonsTest() {
    std::filesystem::create_directory(folder_);
    Stored().Write(keys::kCompilerPath, FAKE_TANDOR_EXE);
    Stored().Write(keys::kProjectPath, File("p80"));
    WriteFile(File("bat"), LinkBatch());
  }
  std::string File(const std::string& ext) const { return folder_ + "/my demo." + ext; }

  const std::string folder_ = work_.File("my work");
};

/// The command a front end shows for `launch`: the first line of its run.
std::string Command(const ToolLaunch& launch) { return CommandText(PlanLaunch(launch.request)); }

TEST_F(WineButtonsTest, CompileAndLinkRunWindowsProgramsThroughWineAndReport) {
  SKIP_WITHOUT_WINE();
  WriteFile(File("p51"), CrLfLines({"program demo;", "begin", "end."}));
  std::string hex = ":00000001FF\r\n";
  WriteFile(File("hex"), hex);
  StartUp();

  Click(Main(), "compileButton");
  ASSERT_TRUE(WaitUntil([this] { return !Main().Building(); }, 60000));
  std::vector<std::string> lines = Main().Log().Lines();
  ASSERT_FALSE(lines.empty());
  // wine, the program, then the names whole: the command merrow-cli runs.
  EXPECT_EQ(lines.front(),
            Command(CompileLaunch(FAKE_TANDOR_EXE, File("p80"), {false, false, "8000"})));
  EXPECT_TRUE(lines.front().starts_with("cd ")) << lines.front();
  EXPECT_EQ(lines.back(), "Compile: done");
  EXPECT_TRUE(ReadFile(File("a51")).ends_with(std::string(kEndLine) + "\r\n"));
  EXPECT_FALSE(ReadFile(File("l51")).empty());

  Click(Main(), "linkButton");
  ASSERT_TRUE(WaitUntil([this] { return !Main().Building(); }, 60000));
  lines = Main().Log().Lines();
  EXPECT_EQ(lines.back(), "Link: done");
  EXPECT_NE(std::find(lines.begin(), lines.end(), Command(LinkLaunch(File("p80")))), lines.end());
  EXPECT_EQ(ReadFile(File("abs")), hex);
  EXPECT_TRUE(boxes_.messages.empty());
}

}  // namespace
}  // namespace merrow::test
