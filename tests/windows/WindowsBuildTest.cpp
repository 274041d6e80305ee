// merrow-cli.exe build on the example project, on Windows (under wine):
// the stand-in compiler built for Windows, the assembler through a batch,
// and a link batch that calls FAKE-LINK.EXE; the program is the one the
// chain makes on Linux.

#include <gtest/gtest.h>

#include "WindowsTestPrograms.h"
#include "e2e/DemoProject.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ReadFile;

TEST(WindowsBuild, TheExampleBuildsToTheProgramItIsOnLinux) {
  const std::pair<std::string, std::string> projects[] = {{"", "demo"}, {"my work", "my demo"}};
  for (const auto& [folder, name] : projects) {
    SCOPED_TRACE(name);
    DemoCopy demo(folder, name);
    test::WriteFile(demo.File("bat"), test::WindowsLinkBatch());

    test::ProgramResult result = demo.Build();
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    ExpectTheDemoProgram(demo);
    EXPECT_EQ(ReadFile(demo.File("abs")), ReadFile(demo.File("hex")));
    // The compiler directly, the batches through cmd; wine nowhere.
    EXPECT_NE(result.err.find("\\FAKE-TANDOR.exe -x8000 "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(" /d /s /c "), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("wine"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace merrow
