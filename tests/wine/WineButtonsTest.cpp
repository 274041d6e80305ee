// The window's Compile and Link buttons on Windows programs: they start the
// commands merrow-cli runs, through wine, in the project's folder.

#include <chrono>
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
    Stored().Write(keys::kCompilerPath, FAKE_TANDOR_EXE);
    Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
    WriteFile(work_.File("demo.bat"), LinkBatch());
  }
};

TEST_F(WineButtonsTest, CompileAndLinkStartWindowsProgramsThroughWine) {
  SKIP_WITHOUT_WINE();
  StartUp();
  Click(Main(), "compileButton");
  Click(Main(), "linkButton");

  ASSERT_EQ(launcher_.requests.size(), 2u);
  std::string wine = FindProgram("wine");
  const std::vector<std::string> kStarted[] = {
      {wine, FAKE_TANDOR_EXE, "-x8000", "demo.p51", "demo.a51", "demo.l51"},
      {wine, "cmd", "/c", work_.File("demo.bat"), "demo.bat"},
  };
  for (size_t i = 0; i < std::size(kStarted); ++i) {
    LaunchPlan plan = PlanLaunch(launcher_.requests[i]);
    EXPECT_EQ(plan.argv, kStarted[i]);
    EXPECT_EQ(plan.directory, work_.Path() + "/");
    EXPECT_EQ(plan.problem, "");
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
  WriteFile(work_.File("demo.p51"), CrLfLines({"program demo;", "begin", "end."}));
  std::string hex = ":00000001FF\r\n";
  WriteFile(work_.File("demo.hex"), hex);
  SystemLauncher real;
  StartUp(&real);

  Click(Main(), "compileButton");
  // The listing is written after the compiler output.
  WaitForFile(work_.File("demo.l51"), [](const std::string& bytes) { return !bytes.empty(); });
  EXPECT_TRUE(ReadFile(work_.File("demo.a51")).ends_with(std::string(kEndLine) + "\r\n"));

  Click(Main(), "linkButton");
  EXPECT_EQ(
      WaitForFile(work_.File("demo.abs"), [&](const std::string& bytes) { return bytes == hex; }),
      hex);
  EXPECT_TRUE(Main().Log().Lines().empty());
}

}  // namespace
}  // namespace merrow::test
