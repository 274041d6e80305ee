// What merrow-cli says about its own command line: help, version and wrong
// usage, on which stream and with which exit status.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

struct CliUsage : ::testing::Test {
  test::TempDir home;

  test::ProgramResult Cli(const std::vector<std::string>& args) const {
    return test::RunCli(args, home.Path(),
                        {"HOME=" + home.Path(), test::SettingsFolderEntry(home.File("config"))});
  }
};

TEST_F(CliUsage, HelpGoesToStandardOutputAndNamesTheSettingsFile) {
  for (const char* word : {"--help", "-h"}) {
    auto help = Cli({"build", "x.p80", word});
    EXPECT_EQ(help.status, 0) << word;
    EXPECT_TRUE(help.out.starts_with("usage: merrow-cli [OPTIONS] COMMAND PROJECT\n")) << help.out;
    EXPECT_TRUE(help.out.ends_with("\n  " + test::SettingsFileIn(home.File("config")) + "\n"))
        << help.out;
    EXPECT_EQ(help.err, "");
  }
}

TEST_F(CliUsage, VersionIsTheProjectsOwn) {
  auto version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "merrow-cli " MERROW_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(CliUsage, WrongUsageSaysWhatWasWrongThenTheUsageOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  } const cases[] = {
      {{}, "usage: merrow-cli [OPTIONS] COMMAND PROJECT"},
      {{"frobnicate", "x.p80"}, "merrow-cli: unknown command 'frobnicate'"},
      {{"preprocess"}, "merrow-cli: 'preprocess' needs a PROJECT"},
      {{"build", "x.p80", "--verbose"}, "merrow-cli: unknown option '--verbose'"},
  };
  for (const Case& c : cases) {
    auto wrong = Cli(c.args);
    EXPECT_EQ(wrong.status, 2) << c.first_line;
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err.substr(0, wrong.err.find('\n')), c.first_line);
    EXPECT_NE(wrong.err.find("usage: merrow-cli [OPTIONS] COMMAND PROJECT\n"), std::string::npos);
  }
}

TEST_F(CliUsage, AWrongOptionValueIsSaidAloneWhatTheOptionTakes) {
  for (const char* option : {"--code-size=7x", "--timeout=0.0001"}) {
    auto wrong = Cli({"map", "x.p80", option});
    EXPECT_EQ(wrong.status, 2) << option;
    EXPECT_EQ(wrong.err.find("usage:"), std::string::npos) << wrong.err;
    EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1) << wrong.err;
  }
}

}  // namespace
}  // namespace merrow
