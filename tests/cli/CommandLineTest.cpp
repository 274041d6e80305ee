/*
 * Checks how a list of words becomes a parsed command line, by calling the parser directly without
 * starting the program. The result's `kind` says whether to run a command, show help or the
 * version, or report wrong usage. `args` carries the command, the project and the option values,
 * and `problem` the reason for a refusal. Values that may be absent are optional, so the tests can
 * tell an option that was not given from one given empty. The problem texts have no program name
 * and no pointer to the help.
 */
#include <gtest/gtest.h>

#include "board/Chip.h"
#include "cli/Commands.h"
#include "memory/CodeSize.h"

namespace merrow::cli {
namespace {

TEST(CommandLine, TakesOptionsBeforeOrAfterTheCommandWord) {
  // Both lists mean the same, so one set of checks serves them. Between them each option with a
  // value is written once as two words and once with "=".
  for (auto words : std::vector<std::vector<std::string>>{
           {"--compiler", "/c/tc", "--debug", "build", "d.p80", "--start=4000"},
           {"build", "--compiler=/c/tc", "d.p80", "--start", "4000", "--debug"},
       }) {
    ParsedCommandLine parsed = ParseCommandLine(words);
    // The problem is optional, so `value_or` is needed to print something when there is none.
    ASSERT_EQ(parsed.kind, ParsedCommandLine::kRun) << parsed.problem.value_or("");
    EXPECT_EQ(parsed.args.command, "build");
    EXPECT_EQ(parsed.args.project, "d.p80");
    EXPECT_EQ(parsed.args.compiler, "/c/tc");
    EXPECT_EQ(parsed.args.start, "4000");
    // Tests that no assembler was given at all, which differs from an empty one.
    EXPECT_FALSE(parsed.args.assembler);
    EXPECT_TRUE(parsed.args.debug);
    EXPECT_FALSE(parsed.args.stop_on_error);
  }
  // An option with nothing after "=" holds an empty string; were it absent, the comparison with ""
  // would fail.
  ParsedCommandLine empty_start = ParseCommandLine({"compile", "--start=", "d.p80"});
  EXPECT_EQ(empty_start.args.start, "");
  // The first value, 3M, is refused when given alone in the test of rejected words below. Here 4K
  // takes its place. `at` throws if no code size was stored.
  EXPECT_EQ(ParseCommandLine({"build", "d.p80", "--code-size=3M", "--code-size=4K"})
                .args.board.at(BoardItem::kCodeSize),
            "4K");  // the last one given counts
  // Words after "--" are not read as options, so a project name may begin with dashes. A lone "-"
  // needs no such help.
  ParsedCommandLine dashed = ParseCommandLine({"preprocess", "--", "--odd.p80"});
  EXPECT_EQ(dashed.args.project, "--odd.p80");
  EXPECT_EQ(ParseCommandLine({"preprocess", "-"}).args.project, "-");
  EXPECT_FALSE(dashed.args.timeout);
  // The time is given in seconds and may have a fraction: 0.25 becomes 250 ms. The last check
  // takes the smallest value allowed, 0.001, which is exactly one millisecond.
  EXPECT_EQ(ParseCommandLine({"--timeout", "0.25", "build", "d.p80"}).args.timeout,
            std::chrono::milliseconds(250));
  EXPECT_EQ(ParseCommandLine({"build", "d.p80", "--timeout=90"}).args.timeout,
            std::chrono::seconds(90));
  EXPECT_EQ(ParseCommandLine({"build", "d.p80", "--timeout=0.001"}).args.timeout,
            std::chrono::milliseconds(1));
}

TEST(CommandLine, HelpAndVersionAnywhereAskForNothingElse) {
  EXPECT_EQ(ParseCommandLine({"--help"}).kind, ParsedCommandLine::kHelp);
  EXPECT_EQ(ParseCommandLine({"-h"}).kind, ParsedCommandLine::kHelp);
  EXPECT_EQ(ParseCommandLine({"build", "d.p80", "--help"}).kind, ParsedCommandLine::kHelp);
  EXPECT_EQ(ParseCommandLine({"--version"}).kind, ParsedCommandLine::kVersion);
  // The unknown command would be wrong usage by itself, but a request for the version comes before
  // that check.
  EXPECT_EQ(ParseCommandLine({"frobnicate", "--version"}).kind, ParsedCommandLine::kVersion);
  // A command's help names the command; a wrong word beside --help does not matter.
  ParsedCommandLine own = ParseCommandLine({"--verbose", "simulate", "--help", "x.p80"});
  EXPECT_EQ(own.kind, ParsedCommandLine::kHelp);
  EXPECT_EQ(own.args.command, "simulate");
  // A word that is no command is not kept, so the caller sees an empty command and not a name
  // without a help text.
  EXPECT_EQ(ParseCommandLine({"frobnicate", "--help"}).args.command, "");
}

TEST(CommandLine, RejectsWhatItDoesNotKnowAndSaysWhich) {
  // An empty word list is wrong usage with no problem text, as nothing in particular was wrong;
  // every other case names the word at fault. The first plain word is taken as the command, so in
  // "a.p80 build" it is a.p80 that is unknown. The texts that list code sizes and chips are built
  // from the parser's own sources, so they follow a change there.
  struct Case {
    std::vector<std::string> words;
    std::optional<std::string> problem;
  } const cases[] = {
      {{}, std::nullopt},
      {{"build"}, "'build' needs a PROJECT"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"frobnicate", "a.p80"}, "unknown command 'frobnicate'"},
      {{"a.p80", "build"}, "unknown command 'a.p80'"},
      {{"build", "a.p80", "b.p80"}, "unexpected argument 'b.p80'"},
      {{"build", "a.p80", "--compiler"}, "option '--compiler' needs a value"},
      {{"build", "a.p80", "--verbose"}, "unknown option '--verbose'"},
      {{"build", "a.p80", "--debug=yes"}, "unknown option '--debug=yes'"},
      {{"-v", "build", "a.p80"}, "unknown option '-v'"},
      {{"locate"}, "'locate' needs a PROJECT and a FILE:LINE"},
      {{"locate", "a.p80"}, "'locate' needs a FILE:LINE after the PROJECT"},
      {{"locate", "a.p80", "a.p51:3", "x"}, "unexpected argument 'x'"},
      {{"locate", "a.p80", "a.a80"}, "'locate' takes a FILE:LINE, not 'a.a80'"},
      {{"locate", "a.p80", "a.a80:"}, "'locate' takes a FILE:LINE, not 'a.a80:'"},
      {{"locate", "a.p80", "a.a80:x3"}, "'locate' takes a FILE:LINE, not 'a.a80:x3'"},
      {{"new"}, "'new' needs a NAME"},
      {{"clean"}, "'clean' needs a PROJECT"},
      {{"map", "a.p80", "--code-size=3M"},
       "option '--code-size' takes " + std::string(kCodeSizeForms) + ", not '3M'"},
      {{"build", "a.p80", "--timeout=0"},
       "option '--timeout' takes a number of seconds from 0.001 to 1000000000, not '0'"},
      {{"build", "a.p80", "--timeout", "5s"},
       "option '--timeout' takes a number of seconds from 0.001 to 1000000000, not '5s'"},
      // Less than a millisecond would be reported as a millisecond.
      {{"build", "a.p80", "--timeout", "0.0001"},
       "option '--timeout' takes a number of seconds from 0.001 to 1000000000, not '0.0001'"},
      {{"build", "a.p80", "--dry-run"}, "option '--dry-run' does not go with 'build'"},
      {{"program", "a.p80", "--dry-run=yes"}, "unknown option '--dry-run=yes'"},
      {{"build", "a.p80", "--board", "AT89S52"}, "option '--board' does not go with 'build'"},
      {{"new", "--board=Z80", "a"},
       "option '--board' takes a chip the board knows (" + KnownChipNames() + "), not 'Z80'"},
      // An option the command does not use is refused, not passed over.
      {{"preprocess", "a.p80", "--debug"}, "option '--debug' does not go with 'preprocess'"},
      {{"simulate", "a.p80", "--compiler=tc"}, "option '--compiler' does not go with 'simulate'"},
      {{"build", "a.p80", "--for=1s"}, "option '--for' does not go with 'build'"},
      {{"new", "blinker", "--chip=8052"}, "option '--chip' does not go with 'new'"},
      // Given twice, one of them would be dropped; an empty path names none.
      {{"simulate", "a.p80", "--input", "x", "--input", "y"}, "option '--input' is given twice"},
      {{"simulate", "a.p80", "--input-file=x", "--input-file=y"},
       "option '--input-file' is given twice"},
      {{"simulate", "a.p80", "--simulator", ""}, "option '--simulator' takes a path, not ''"},
      {{"simulate", "a.p80", "--expect="}, "option '--expect' takes a path, not ''"},
      // A value beyond the range names its upper bound.
      {{"build", "a.p80", "--timeout=2e9"},
       "option '--timeout' takes a number of seconds from 0.001 to 1000000000, not '2e9'"},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = ParseCommandLine(c.words);
    EXPECT_EQ(parsed.kind, ParsedCommandLine::kWrongUsage) << c.problem.value_or("no words");
    // Compares the optionals themselves, so a missing problem does not pass for an empty text.
    EXPECT_EQ(parsed.problem, c.problem);
  }
}

}  // namespace
}  // namespace merrow::cli
