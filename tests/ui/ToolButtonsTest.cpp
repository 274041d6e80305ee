#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>

#include "WindowFixture.h"
#include "tools/ToolLaunches.h"
#include "ui/DesktopLauncher.h"

namespace merrow::test {
namespace {

using ToolButtons = WindowTest;

TEST_F(ToolButtons, CompileUsesTheDialogsControlsSavedOrNot) {
  std::string compiler = WriteExecutable(work_.File("tandor"), "#!/bin/sh\n");
  Stored().Write(keys::kCompilerPath, compiler);
  Stored().Write(keys::kProjectPath, work_.File("my demo.p80"));
  StartUp();
  // The file names stay whole, as merrow-cli passes them.
  const LaunchRequest expected{compiler, "-d -x4000", work_.Path() + "/",
                               {"my demo.p51", "my demo.a51", "my demo.l51"}};

  OptionsDialog().show();
  QTest::mouseClick(Box("debugCheckBox"), Qt::LeftButton);
  StartField()->clear();
  QTest::keyClicks(StartField(), "4000");
  Click(Main(), "compileButton");
  ASSERT_EQ(launcher_.requests.size(), 1u);
  EXPECT_EQ(launcher_.requests[0], expected);
  EXPECT_EQ(Stored().Read(keys::kCompilerDebug), "false");

  // The close button hides the dialog and keeps the changes, unsaved.
  OptionsDialog().close();
  EXPECT_FALSE(OptionsDialog().isVisible());
  Click(Main(), "compileButton");
  ASSERT_EQ(launcher_.requests.size(), 2u);
  EXPECT_EQ(launcher_.requests[1], expected);
  EXPECT_EQ(Stored().Read(keys::kCompilerStart), "8000");

  OptionsDialog().show();
  Click(OptionsDialog(), "okButton");
  EXPECT_FALSE(OptionsDialog().isVisible());
  EXPECT_EQ(Stored().Read(keys::kCompilerDebug), "true");
  EXPECT_EQ(Stored().Read(keys::kCompilerStop), "false");
  EXPECT_EQ(Stored().Read(keys::kCompilerStart), "4000");
}

TEST_F(ToolButtons, MissingToolsShowTheirMessagesAndStartNothing) {
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  StartUp();
  Click(Main(), "compileButton");
  Click(Main(), "assembleButton");
  Click(Main(), "linkButton");
  EXPECT_EQ(boxes_.messages,
            (std::vector<std::string>{kCompilerNotFoundMessage, kAssemblerNotFoundMessage,
                                      LinkBatchNotFoundMessage(work_.File("demo.bat"))}));
  EXPECT_TRUE(launcher_.requests.empty());
}

TEST_F(ToolButtons, AssembleLinkViewAndEditStartTheirFiles) {
  std::string assembler = WriteExecutable(work_.File("asm51"), "#!/bin/sh\n");
  WriteFile(work_.File("demo.bat"), "");
  std::string project = work_.File("demo.p80");
  Stored().Write(keys::kAssemblerPath, assembler);
  Stored().Write(keys::kProjectPath, project);
  StartUp();
  for (const char* button : {"assembleButton", "linkButton", "viewCompilerListingButton",
                             "viewAssemblerListingButton", "editProjectButton"})
    Click(Main(), button);
  std::string dir = work_.Path() + "/";
  EXPECT_EQ(launcher_.requests,
            (std::vector<LaunchRequest>{{assembler, "", dir, {"demo.a80"}},
                                        {work_.File("demo.bat"), "", dir, {"demo.bat"}},
                                        {work_.File("demo.l51"), "", ""},
                                        {work_.File("demo.lst"), "", ""},
                                        {project, "", ""}}));
  EXPECT_TRUE(boxes_.messages.empty());
}

TEST_F(ToolButtons, AFileThatCannotBeOpenedIsReportedInTheLog) {
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  SystemLauncher real;
  StartUp(&real);
  Click(Main(), "viewCompilerListingButton");
  EXPECT_EQ(Main().Log().Lines(),
            std::vector<std::string>{"Unable to open " + work_.File("demo.l51") +
                                     ": No such file or directory"});
}

TEST_F(ToolButtons, AFileThatNoProgramOpensIsNamedInTheLog) {
  // An opener that finds no program for the file, as xdg-open says so.
  std::string bin = work_.File("bin");
  std::filesystem::create_directory(bin);
  WriteExecutable(bin + "/xdg-open", "#!/bin/sh\nexit 3\n");
  std::string path = std::getenv("PATH");
  ::setenv("PATH", (bin + ":" + path).c_str(), 1);
  std::string listing = work_.File("demo.l51");
  WriteFile(listing, "listing\n");
  Stored().Write(keys::kProjectPath, work_.File("demo.p80"));
  DesktopLauncher desktop;
  StartUp(&desktop);
  Click(Main(), "viewCompilerListingButton");
  ::setenv("PATH", path.c_str(), 1);
  QElapsedTimer timer;
  timer.start();
  while (Main().Log().Lines().empty() && timer.elapsed() < 10000) QTest::qWait(10);
  EXPECT_EQ(Main().Log().Lines(),
            std::vector<std::string>{"No program opened " + listing +
                                     " (the desktop's opener exited with status 3)"});
}

}  // namespace
}  // namespace merrow::test
