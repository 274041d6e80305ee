// What merrow-cli says about its own command line: help, version and wrong
// usage, on which stream and with which exit status.

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/Settings.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

struct CliUsage : ::testing::Test {
  test::TempDir home;

  test::ProgramResult Cli(const std::vector<std::string>& args) const {
    // The settings folder lies inside the temporary home, so the path that the help prints is
    // known in advance and the user's own settings play no part.
    return test::RunCli(args, home.Path(),
                        {"HOME=" + home.Path(), test::SettingsFolderEntry(home.File("config"))});
  }
};

TEST_F(CliUsage, HelpGoesToStandardOutputAndNamesTheSettingsFile) {
  for (const char* word : {"--help", "-h"}) {
    // `--verbose` is an unknown option, refused in the wrong usage test below; beside a help word
    // it must not turn the answer into an error.
    auto help = Cli({word, "--verbose"});
    EXPECT_EQ(help.status, 0) << word;
    EXPECT_TRUE(help.out.starts_with("usage: merrow-cli [OPTIONS] COMMAND PROJECT\n")) << help.out;
    EXPECT_TRUE(help.out.ends_with("\n  " + test::SettingsFileIn(home.File("config")) + "\n"))
        << help.out;
    // Where the file lives by default, said as the window's --help says it.
    EXPECT_NE(
        help.out.find("merrow.ini in " + std::string(Settings::DefaultFolderText()) + "; here:\n"),
        std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");
  }
}

TEST_F(CliUsage, ACommandsHelpIsItsUsageAndTheOptionsItUses) {
  // The cases put the help word before and after the command, and with a project or another option
  // beside it. An empty `options` list means that only the usage line, the absent options and the
  // help entry are checked.
  const struct {
    std::vector<std::string> args;
    std::string usage;
    std::vector<std::string> options;  // among them, in this order
    std::vector<std::string> not_options;
  } cases[] = {
      {{"simulate", "--help"},
       "usage: merrow-cli [OPTIONS] simulate PROJECT\n",
       {"--for TIME", "--expect FILE", "--timeout SECONDS", "--chip NAME"},
       {"--compiler", "--dry-run", "--version"}},
      {{"-h", "program", "x.p80", "--dry-run"},
       "usage: merrow-cli [OPTIONS] program PROJECT\n",
       {"--dry-run", "--programmer CMD"},
       {"--simulator"}},
      {{"preprocess", "--help"}, "usage: merrow-cli preprocess PROJECT\n", {}, {"--chip"}},
      {{"locate", "--help"}, "usage: merrow-cli locate PROJECT FILE:LINE\n", {}, {"--chip"}},
  };
  for (const auto& c : cases) {
    auto help = Cli(c.args);
    EXPECT_EQ(help.status, 0) << c.usage;
    EXPECT_TRUE(help.out.starts_with(c.usage)) << help.out;
    size_t at = 0;
    for (const std::string& option : c.options) {
      // The search goes on from the last hit, which is what checks the order: `--expect` has to
      // come after `--for`. The newline, indent and closing space tie the match to the start of an
      // entry, so a mention inside a description does not count.
      at = help.out.find("\n  " + option + " ", at);
      EXPECT_NE(at, std::string::npos) << c.usage << option;
    }
    // Searched for without the indent, so these may not appear anywhere in the text, not even in
    // the description of another option.
    for (const std::string& option : c.not_options)
      EXPECT_EQ(help.out.find(option), std::string::npos) << c.usage << option;
    EXPECT_NE(help.out.find("\n  -h, --help "), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
}

TEST_F(CliUsage, VersionIsTheProjectsOwn) {
  auto version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  // The literals are joined by the preprocessor's rules for adjacent strings, so `MERROW_VERSION`
  // has to be a string literal.
  EXPECT_EQ(version.out, "merrow-cli " MERROW_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(CliUsage, WrongUsageSaysWhatWasWrongAndPointsAtTheHelp) {
  // An unknown command is pointed at the general help, and a fault after a known command at that
  // command's own help.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } const cases[] = {
      {{"frobnicate", "x.p80"},
       "merrow-cli: unknown command 'frobnicate'\nTry 'merrow-cli --help' for more.\n"},
      {{"preprocess"},
       "merrow-cli: 'preprocess' needs a PROJECT\nTry 'merrow-cli preprocess --help' for more.\n"},
      {{"build", "x.p80", "--verbose"},
       "merrow-cli: unknown option '--verbose'\nTry 'merrow-cli build --help' for more.\n"},
      {{"map", "x.p80", "--code-size=7x"},
       "merrow-cli: option '--code-size' takes 2K, 4K, 8K, 16K, 32K, 64K (any number of K up to "
       "64) or a number of bytes up to 65536, not '7x'\nTry 'merrow-cli map --help' for more.\n"},
      {{"map", "x.p80", "--simulator", "s51"},
       "merrow-cli: option '--simulator' does not go with 'map'\n"
       "Try 'merrow-cli map --help' for more.\n"},
  };
  for (const Case& c : cases) {
    auto wrong = Cli(c.args);
    // Wrong usage ends with 2, apart from the 1 that a command gives when, for example, its tool
    // is not found.
    EXPECT_EQ(wrong.status, 2) << c.err;
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, c.err);
  }
  // Without any word: the usage lines, then the pointer.
  auto none = Cli({});
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(none.err.starts_with("usage: merrow-cli [OPTIONS] COMMAND PROJECT\n")) << none.err;
  EXPECT_TRUE(none.err.ends_with("\nTry 'merrow-cli --help' for more.\n")) << none.err;
  // Counting newlines keeps the answer to an empty command line short: five lines at most, with
  // the pointer among them.
  EXPECT_LE(std::count(none.err.begin(), none.err.end(), '\n'), 5) << none.err;
}

}  // namespace
}  // namespace merrow
