// Help > User Guide with the real launcher: the desktop's opener, or the
// program's own guide window where the desktop opens the guide with nothing.
//   MERROW_SCREENSHOTS=/tmp build/tests/ui/merrow_ui_tests --gtest_filter='UserGuide.*'
// saves a picture of the guide window.

#include <QAction>
#include <QTextBlock>
#include <QTextBrowser>
#include <cstdlib>
#include <string>

#include "WindowFixture.h"
#include "ui/DesktopLauncher.h"
#include "ui/GuideWindow.h"
#include "ui/UserGuide.h"

namespace merrow::test {
namespace {

/// PATH set to one folder for as long as it lives.
class PathOnly {
 public:
  explicit PathOnly(const std::string& folder) : old_(std::getenv("PATH")) {
    ::setenv("PATH", folder.c_str(), 1);
  }
  ~PathOnly() { ::setenv("PATH", old_.c_str(), 1); }
  PathOnly(const PathOnly&) = delete;
  PathOnly& operator=(const PathOnly&) = delete;

 private:
  std::string old_;
};

using UserGuide = WindowTest;

TEST_F(UserGuide, IsShownInAWindowOfItsOwnWhenTheDesktopOpensItWithNothing) {
  DesktopLauncher launcher;
  StartUp(&launcher);
  auto* guide = Main().findChild<GuideWindow*>("guideWindow");
  ASSERT_NE(guide, nullptr);
  const std::string opened = work_.File("opened");
  struct Case {
    const char* name;
    std::string opener;  // xdg-open's script; empty: there is none
    bool shown;
  } cases[] = {
      {"an opener that finds no viewer", "#!/bin/sh\n: > " + opened + "\nexit 3\n", true},
      {"no opener at all", "", true},
      {"an opener that opens it", "#!/bin/sh\n: > " + opened + "\n", false},
  };
  for (const Case& c : cases) {
    TempDir bin;
    if (!c.opener.empty()) WriteExecutable(bin.File("xdg-open"), c.opener);
    std::filesystem::remove(opened);
    guide->hide();
    PathOnly path(bin.Path());
    Find<QAction>(Main(), "userGuideAction")->trigger();
    if (c.shown) {
      EXPECT_TRUE(WaitUntil([&] { return guide->isVisible(); }, 10000)) << c.name;
    } else {
      ASSERT_TRUE(WaitUntil([&] { return Exists(opened); }, 10000)) << c.name;
      QTest::qWait(300);  // the opener's end comes after its file
      EXPECT_FALSE(guide->isVisible()) << c.name;
    }
    EXPECT_EQ(LogText(), "") << c.name;
  }

  // The guide as Markdown renders it; the contents' links go to their
  // headings.
  auto* text = Find<QTextBrowser>(*guide, "guideText");
  guide->show();
  EXPECT_TRUE(text->toPlainText().startsWith("Merrow user guide"));
  EXPECT_EQ(text->toPlainText().indexOf("](#"), -1);
  emit text->anchorClicked(QUrl("#try-it-in-the-simulator"));
  EXPECT_EQ(text->textCursor().block().text(), "Try it in the simulator");
  Screenshot(*guide, "guide-window.png");
}

TEST(UserGuidePath, IsWhereTheInstallPutItFromTheProgramsFolder) {
  // A prefix of a package's choosing: the guide is found from bin/, not
  // from the prefix this build was configured with.
  TempDir prefix;
  std::filesystem::create_directories(prefix.File("bin"));
  std::filesystem::create_directories(prefix.File("share/doc/merrow"));
  WriteFile(prefix.File("share/doc/merrow/user-guide.md"), "# the installed guide\n");
  EXPECT_EQ(UserGuidePathFor(prefix.File("bin")), prefix.File("share/doc/merrow/user-guide.md"));
  // A build that is not installed opens the guide of its source tree.
  std::string source = UserGuidePathFor(prefix.Path());
  EXPECT_TRUE(source.ends_with("/docs/user-guide.md")) << source;
  EXPECT_TRUE(ReadFile(source).starts_with("# Merrow user guide\n")) << source;
}

}  // namespace
}  // namespace merrow::test
