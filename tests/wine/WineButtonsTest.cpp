// The window's Compile and Link buttons on Windows programs: they start the
// commands merrow-cli runs, through wine, in the project's folder; here a
// folder and a project whose names hold a blank.

#include <chrono>
#include <filesystem>
#include <thread>

#include "WineTools.h"
#include "project/ToolChain.h"
#include "tools/LaunchFile.h"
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

TEST_F(WineButtonsTest, CompileAndLinkStartWindowsProgramsThroughWine) {
  SKIP_WITHOUT_WINE();
  StartUp();
  Click(Main(), "compileButton");
  Click(Main(), "linkButton");

  ASSERT_EQ(launcher_.requests.size(), 2u);
  std::string wine = FindProgram("wine");
  struct Started {
    std::vector<std::string> argv;
    std::vector<std::string> environment;
  } const started[] = {
      {{wine, FAKE_TANDOR_EXE, "-x8000", "my demo.p51", "my demo.a51", "my demo.l51"}, {}},
      {{wine, "cmd", "/c", "%MERROW_BATCH%", "my demo.bat"},
       {"MERROW_BATCH=\"" + File("bat") + "\""}},
  };
  for (size_t i = 0; i < std::size(started); ++i) {
    LaunchPlan plan = PlanLaunch(launcher_.requests[i]);
    EXPECT_EQ(plan.argv, started[i].argv);
    EXPECT_EQ(plan.environment, started[i].environment);
    EXPECT_EQ(plan.directory, folder_ + "/");
    EXPECT_EQ(plan.problem, std::nullopt);
  }
}

/// Waits up to a minute for `path` to hold what `done` accepts.
template <typename Done>
std::string WaitForFile(const std::string& path, Done done) {
  std::string bytes;
  for (int i = 0; i < 600 && !done(bytes = ReadFile(path)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return bytes;
}

TEST_F(WineButtonsTest, CompileAndLinkThroughWineWriteTheirFiles) {
  SKIP_WITHOUT_WINE();
  WriteFile(File("p51"), CrLfLines({"program demo;", "begin", "end."}));
  std::string hex = ":00000001FF\r\n";
  WriteFile(File("hex"), hex);
  SystemLauncher real;
  StartUp(&real);

  Click(Main(), "compileButton");
  // The listing is written after the compiler output.
  WaitForFile(File("l51"), [](const std::string& bytes) { return !bytes.empty(); });
  EXPECT_TRUE(ReadFile(File("a51")).ends_with(std::string(kEndLine) + "\r\n"));

  Click(Main(), "linkButton");
  EXPECT_EQ(WaitForFile(File("abs"), [&](const std::string& bytes) { return bytes == hex; }), hex);
  EXPECT_TRUE(Main().Log().Lines().empty());
}

}  // namespace
}  // namespace merrow::test
