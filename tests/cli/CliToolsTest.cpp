// merrow-cli compile, assemble and link with small scripts in place of the
// tools, and a settings file of the test's own.

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/Settings.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteExecutable;

/// A tool that shows where and with what it ran, on standard output (with a
/// line on standard error too), then runs `rest`.
std::string Tool(const std::string& path, const std::string& rest = "") {
  // Each argument is printed in its own brackets, so an empty one or one with a space still shows
  // as one argument. `rest` comes last because its exit status becomes the script's; with an empty
  // `rest` the last echo ends the script with 0.
  return WriteExecutable(path,
                         "#!/bin/sh\n"
                         "echo \"$(basename \"$0\") in $(pwd):$(for a in \"$@\"; do printf ' "
                         "[%s]' \"$a\"; done)\"\n"
                         "echo \"$(basename \"$0\") says hello\" >&2\n" +
                             rest);
}

struct CliTools : ::testing::Test {
  // The members below are initialised in this order, and each path is built from one above it, so
  // `dir` has to stay first and `config` before `settings_file`. They are paths only: a test that
  // needs the project source or the settings file writes it itself.
  TempDir dir;
  std::string project = dir.File("demo.p80");
  std::string config = dir.File("config");
  std::string settings_file = config + "/merrow.ini";

  /// merrow-cli in the test's directory, with a home, a settings folder and
  /// a search path of the test's own (its bin/ before the system's).
  test::ProgramResult Cli(std::vector<std::string> args) const {
    // The system folders stay on the search path because the scripts call `basename` and `touch`.
    // Only the test of the bare name creates bin/; for the others that entry names no folder.
    return test::RunCli(args, dir.Path(),
                        {"HOME=" + dir.Path(), "XDG_CONFIG_HOME=" + config,
                         "PATH=" + dir.File("bin") + ":/usr/bin:/bin"});
  }
  void Store(const SettingKey& key, const std::string& value) {
    Settings(settings_file).Write(key, value);
  }
};

TEST_F(CliTools, CompileRunsTheStoredCompilerAndTheOptionsOverrideItForOneRun) {
  std::string writes_output = "echo compiled > demo.a51\n";
  std::string stored = Tool(dir.File("tandor"), writes_output);
  std::string other = Tool(dir.File("other tandor"), writes_output);
  Store(keys::kCompilerPath, stored);
  Store(keys::kCompilerDebug, "true");
  Store(keys::kCompilerStop, "TRUE");  // not "true": off, as the options dialog reads it
  Store(keys::kCompilerStart, "4000");
  // Kept as text, to show after both runs that options given for one run are not written back.
  std::string stored_settings = ReadFile(settings_file);

  auto result = Cli({"compile", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "tandor in " + dir.Path() + ": [-d] [-x4000] [demo.p51] [demo.a51] [demo.l51]\n");
  // The command line comes before the tool's own error text. This path needs no quotes; the second
  // compiler's has a space and is shown in single quotes below.
  EXPECT_EQ(result.err, "cd " + dir.Path() + "/ && " + stored +
                            " -d -x4000 demo.p51 demo.a51 demo.l51\ntandor says hello\n");

  // An empty `--start=` counts as given: it replaces the stored 4000 and leaves a bare `-x`. The
  // debug setting has no option against it here, so `-d` still comes from the file.
  result = Cli({"--start=", "--stop-on-error", "compile", project, "--compiler", other});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "other tandor in " + dir.Path() +
                            ": [-d] [-e] [-x] [demo.p51] [demo.a51] [demo.l51]\n");
  EXPECT_EQ(result.err, "cd " + dir.Path() + "/ && '" + other +
                            "' -d -e -x demo.p51 demo.a51 demo.l51\nother tandor says hello\n");
  EXPECT_EQ(ReadFile(settings_file), stored_settings);
}

TEST_F(CliTools, AssembleAndLinkRunInTheProjectDirectoryWithTheBareNames) {
  std::string assembler = Tool(dir.File("asm51"), "echo listed > demo.lst\n");
  // The returned path is not needed, because link derives the batch's name from the project:
  // demo.p80 gives demo.bat in the same folder. The batch gets its own bare name as its one
  // argument, and its exit status 4 becomes that of the command.
  Tool(dir.File("demo.bat"), "exit 4\n");

  auto assembled = Cli({"assemble", "--assembler", assembler, project});
  EXPECT_EQ(assembled.status, 0) << assembled.err;
  EXPECT_EQ(assembled.out, "asm51 in " + dir.Path() + ": [demo.a80]\n");

  auto linked = Cli({"link", project});
  EXPECT_EQ(linked.status, 4);
  EXPECT_EQ(linked.out, "demo.bat in " + dir.Path() + ": [demo.bat]\n");
  EXPECT_EQ(linked.err, "cd " + dir.Path() + "/ && " + dir.File("demo.bat") +
                            " demo.bat\ndemo.bat says hello\n");
  EXPECT_FALSE(test::Exists(settings_file));
}

TEST_F(CliTools, OddProjectNamesReachTheToolAsFilesInTheProjectFolder) {
  // On Linux ":" and "\\" are part of a name; a name that begins with "-"
  // is no option.
  std::string compiler =
      WriteExecutable(dir.File("tandor"), "#!/bin/sh\nprintf '[%s]' \"$@\"\ntouch -- \"$3\"\n");
  // The script repeats its printf format for each argument, then creates its third one, which
  // after `-x8000` and the .p51 name is the .a51 output. With no start stored or given, 8000 is
  // what the tool gets.
  struct Case {
    const char* project;
    const char* arguments;
  } const cases[] = {
      {"a:b.p80", "[-x8000][a:b.p51][a:b.a51][a:b.l51]"},
      {"a\\b.p80", "[-x8000][a\\b.p51][a\\b.a51][a\\b.l51]"},
      {"-d.p80", "[-x8000][./-d.p51][./-d.a51][./-d.l51]"},
  };
  for (const Case& c : cases) {
    // The full path begins with "/", so merrow-cli itself cannot take "-d.p80" for an option. Only
    // the bare name passed on to the tool could be mistaken for one, hence the "./" expected in
    // that case.
    std::string path = dir.File(c.project);
    test::WriteFile(path, "program odd;\r\nbegin\r\nend.\r\n");
    auto preprocessed = Cli({"preprocess", path});
    EXPECT_EQ(preprocessed.status, 0) << preprocessed.err;
    auto compiled = Cli({"compile", "--compiler", compiler, path});
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(compiled.out, c.arguments) << c.project;
  }
}

TEST_F(CliTools, TheToolsExitStatusAndAStaleOutputFailTheCommand) {
  std::string compiler_source = dir.File("demo.p51");
  test::WriteFile(compiler_source, "");
  // Only the last line of the error text is compared, since the command line and the tool's
  // greeting come before it. The status is the tool's own where it fails, 1 where it succeeds
  // without writing its output, and 128 plus the signal number where a signal ends it: 128 + 15 =
  // 143.
  struct Case {
    const char* command;
    std::string script;
    int status;
    std::string last_error_line;
  } const cases[] = {
      {"compile", "exit 3\n", 3, "tool says hello"},
      {"compile", "exit 0\n", 1,
       "merrow-cli: The compiler output " + dir.File("demo.a51") + " was not written"},
      {"compile", "echo > demo.a51\n", 0, "tool says hello"},
      {"assemble", "exit 0\n", 1,
       "merrow-cli: The assembler listing " + dir.File("demo.lst") + " was not written"},
      {"assemble", "kill -TERM $$\n", 143,
       "merrow-cli: " + dir.File("tool") + " was ended by signal 15 (Terminated)"},
  };
  for (const Case& c : cases) {
    // The third case writes demo.a51, and a file left by one case must not pass for the output of
    // the next. No script here writes demo.lst, so that one needs no removal.
    std::filesystem::remove(dir.File("demo.a51"));
    std::string tool = Tool(dir.File("tool"), c.script);
    auto result = Cli({c.command, "--compiler", tool, "--assembler", tool, project});
    EXPECT_EQ(result.status, c.status) << c.command << ": " << c.script;
    // The newline in front makes the expected text match a whole line, not just the end of a
    // longer one.
    EXPECT_TRUE(result.err.ends_with("\n" + c.last_error_line + "\n")) << result.err;
  }
}

TEST_F(CliTools, ABareNameIsLookedUpOnThePathAsAShellWould) {
  std::filesystem::create_directory(dir.File("bin"));
  std::string on_path = Tool(dir.File("bin/asm51"), "echo listed > demo.lst\n");
  auto result = Cli({"assemble", "--assembler", "asm51", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "asm51 in " + dir.Path() + ": [demo.a80]\n");
  // The line shown names the file that was found, not the bare word that was given.
  EXPECT_TRUE(result.err.starts_with("cd " + dir.Path() + "/ && " + on_path + " demo.a80\n"))
      << result.err;
}

TEST_F(CliTools, ASettingsValueEndsAtANulByteAndAnUnreadableFileIsSaid) {
  using namespace std::string_literals;
  // The `s` literals below keep their NUL bytes, where a plain literal would be cut at the first
  // one. With the rest of each value dropped, the path is the script's and `start` is 40, which
  // gives `-x40`.
  std::string tool = Tool(dir.File("tandor"), "echo > demo.a51\n");
  std::filesystem::create_directories(config);
  test::WriteFile(settings_file, "[compiler]\npath="s + tool + "\0 ignored\nstart=40\0 -x9\n"s);
  auto result = Cli({"compile", project});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "tandor in " + dir.Path() + ": [-x40] [demo.p51] [demo.a51] [demo.l51]\n");

  std::filesystem::remove(settings_file);
  // A folder in the file's place cannot be read even by root, whom a file without read permission
  // would not stop.
  std::filesystem::create_directories(settings_file);  // there, but no file to read
  // Build starts from the source, so there has to be one for it to get as far as the compile step.
  // There it stops, because the defaults name no compiler.
  test::WriteFile(project, "program x;\n");
  result = Cli({"build", project});
  EXPECT_EQ(result.status, 1);
  const std::string warning =
      "Warning - the settings file " + settings_file + " cannot be read; the defaults are used\n";
  EXPECT_TRUE(result.err.starts_with("merrow-cli: " + warning)) << result.err;
  EXPECT_TRUE(result.err.ends_with(
      "merrow-cli: no compiler set (give --compiler PATH, or set it in the window)\n"
      "merrow-cli: build stopped at the compile step (exit status 1)\n"))
      << result.err;
  // Every command says so, first, once; those that read no tool too.
  for (const char* command : {"preprocess", "postprocess", "map", "clean"}) {
    result = Cli({command, project});
    EXPECT_TRUE(result.err.starts_with("merrow-cli: " + warning)) << command << ": " << result.err;
    // The second search begins one character after the first hit, so any further copy of the
    // warning is found.
    EXPECT_EQ(result.err.find(warning, result.err.find(warning) + 1), std::string::npos)
        << command << ": " << result.err;
  }
}

TEST_F(CliTools, AMissingToolNamesWhatWasLookedForAndHowToGiveIt) {
  test::WriteFile(dir.File("notes"), "plain text\n");
  Tool(dir.File("only-here"));  // in the current directory, not on PATH
  std::string remedy = ", or set it in the window)";
  // An empty `stored_compiler` stores nothing. A name with a slash, as "sub/gone", is reported as
  // a path, while "only-here" is looked for on PATH alone. An empty `--compiler` still overrides
  // the stored one, so the message is that none is set, not that the stored one is gone.
  struct Case {
    std::vector<std::string> args;
    std::string stored_compiler;
    std::string message;
  } const cases[] = {
      {{"compile", project}, "", "no compiler set (give --compiler PATH" + remedy},
      {{"assemble", project}, "", "no assembler set (give --assembler PATH" + remedy},
      {{"compile", project},
       dir.File("gone"),
       "compiler not found: " + dir.File("gone") + " (give --compiler PATH" + remedy},
      {{"compile", "--compiler", "sub/gone", project},
       dir.File("stored"),
       "compiler not found: sub/gone (give --compiler PATH" + remedy},
      {{"compile", "--compiler", "", project},
       dir.File("stored"),
       "no compiler set (give --compiler PATH" + remedy},
      {{"assemble", "--assembler", "only-here", project},
       "",
       "assembler not found on PATH: only-here (give --assembler PATH" + remedy},
      {{"link", project},
       "",
       "link batch not found: " + dir.File("demo.bat") +
           " (write it yourself, beside the project)"},
      {{"assemble", "--assembler", dir.File("notes"), project},
       "",
       "Unable to start " + dir.File("notes") + ": not an executable program"},
  };
  for (const Case& c : cases) {
    // Each case starts without settings, or a compiler stored for one would answer for the next.
    // Removing a file that is not there is no error.
    std::filesystem::remove(settings_file);
    if (!c.stored_compiler.empty()) Store(keys::kCompilerPath, c.stored_compiler);
    auto result = Cli(c.args);
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_EQ(result.out, "");
    // The whole error text is compared, so a tool that cannot start leaves no "cd ... &&" line
    // either.
    EXPECT_EQ(result.err, "merrow-cli: " + c.message + "\n");
  }
}

}  // namespace
}  // namespace merrow
