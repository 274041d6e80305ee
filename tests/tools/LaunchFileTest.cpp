/*
 * Checks how a launch request becomes a command line, and how that is then started. PlanLaunch
 * looks at real files in a TempDir but asks a finder passed in by the test for wine and xdg-open,
 * so neither has to be installed; it gives an argv or a problem. The last tests call LaunchFile,
 * which really starts scripts and writes failures to a log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "common/ProcessingLog.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"

namespace merrow {
namespace {

using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteExecutable;
using test::WriteFile;

// Makes a finder that knows just these names: with {"wine"}, "wine" gives "/opt/bin/wine" and
// "xdg-open" gives "", which stands for not installed. The set is captured by value because the
// finder outlives this call.
ProgramFinder Installed(std::set<std::string> names) {
  return [names](const std::string& name) {
    return names.count(name) ? "/opt/bin/" + name : std::string();
  };
}

/// The headers of a program: a DOS header and, at `new_header` (past the DOS
/// header) when that is not 0, the signature `signature` ("PE\0\0" with a
/// machine type, or "NE").
std::string ProgramHeaders(std::uint32_t new_header, const std::string& signature) {
  std::string bytes(0x40, '\0');
  bytes.replace(0, 2, "MZ");
  // The pointer is stored lowest byte first: 0x80 becomes 80 00 00 00 at offset 0x3C.
  for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(new_header >> (8 * i));
  if (new_header == 0) return bytes;
  // Pads with zeros so that the signature starts exactly at `new_header`. A value below 0x40 would
  // cut the DOS header short instead.
  bytes.resize(new_header, '\0');
  return bytes + signature;
}
// The length 6 is needed: without it the string would end at the first zero byte, after "PE". The
// last two bytes are the machine type 0x8664, lowest byte first.
const std::string kPe64 = ProgramHeaders(0x80, std::string("PE\0\0\x64\x86", 6));
// Differs from kPe64 only in the machine type, here 0x014C for 32-bit x86.
const std::string kPe32 = ProgramHeaders(0x80, std::string("PE\0\0\x4C\x01", 6));
const std::string kNe = ProgramHeaders(0x80, "NE");
// A DOS program's header, which may point anywhere; and a short one, ending
// before the pointer.
const std::string kDos = ProgramHeaders(0, "");
const std::string kShortDos = "MZ" + std::string(30, '\0');

TEST(LaunchFile, SplitsParametersAtBlanksOnly) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SplitParameters(""), Words{});
  EXPECT_EQ(SplitParameters("   "), Words{});
  EXPECT_EQ(SplitParameters("-d -e -x8000 demo.p51"), (Words{"-d", "-e", "-x8000", "demo.p51"}));
  EXPECT_EQ(SplitParameters("  a \t b  "), (Words{"a", "b"}));
  EXPECT_EQ(SplitParameters("my demo.a80"), (Words{"my", "demo.a80"}));
  // Quotes do not group words. A file name holding a blank therefore has to travel in the
  // request's separate argument list, not in the parameter text.
  EXPECT_EQ(SplitParameters("\"my demo.a80\""), (Words{"\"my", "demo.a80\""}));
}

TEST(LaunchFile, PlansNativeWindowsAndDocumentFiles) {
  TempDir dir;
  std::string script = WriteExecutable(dir.File("tandor"), "#!/bin/sh\n");
  // A batch file by name, but an executable script by content and permission; it must run directly
  // even where wine is installed.
  std::string native_bat = WriteExecutable(dir.File("link.bat"), "#!/bin/sh\n");
  std::string exe = dir.File("TANDOR.EXE");
  WriteFile(exe, kPe64);
  std::string exe_with_x_bit = WriteExecutable(dir.File("asm51.exe"), kPe64);  // as on a FAT mount
  std::string dos_exe = dir.File("OLD.EXE");
  WriteFile(dos_exe, kDos);
  std::string short_dos_exe = dir.File("short.exe");
  WriteFile(short_dos_exe, kShortDos);
  std::string dos_com = dir.File("TINY.COM");
  // Has no "MZ" at its start, as a plain .COM program has no header. NEW.COM below carries Windows
  // headers under the same extension and goes to wine, so the content decides between them.
  WriteFile(dos_com, "\xB8\x00\x4C\xCD\x21");
  std::string windows_com = dir.File("NEW.COM");
  WriteFile(windows_com, kPe64);
  std::string bat = dir.File("demo.bat");
  WriteFile(bat, "@echo off\r\n");
  std::string listing = dir.File("demo.l51");
  WriteFile(listing, "");
  // The execute permission alone does not make a program: with neither "#!" nor program headers,
  // this is opened as a document.
  std::string text_with_x_bit = WriteExecutable(dir.File("notes"), "plain text\n");

  const std::string kIsDos =
      " is a DOS program, which wine cannot run (DOSBox can: see the user guide)";
  struct Case {
    std::string file;
    std::set<std::string> installed;
    std::vector<std::string> argv;
    // Set even when there is a problem. For a file that is not there only the name can decide:
    // demo.lst counts as a document, gone.exe as a program.
    bool document;
    std::optional<std::string> problem;
  } const cases[] = {
      {script, {}, {script, "-x8000", "-d", "my demo.p51"}, false, std::nullopt},
      {"/bin/sh", {}, {"/bin/sh", "-x8000", "-d", "my demo.p51"}, false, std::nullopt},
      {native_bat, {"wine"}, {native_bat, "-x8000", "-d", "my demo.p51"}, false, std::nullopt},
      {exe, {"wine"}, {"/opt/bin/wine", exe, "-x8000", "-d", "my demo.p51"}, false, std::nullopt},
      {exe_with_x_bit,
       {"wine"},
       {"/opt/bin/wine", exe_with_x_bit, "-x8000", "-d", "my demo.p51"},
       false,
       std::nullopt},
      {bat,
       {"wine"},
       {"/opt/bin/wine", "cmd", "/c", bat, "-x8000", "-d", "my demo.p51"},
       false,
       std::nullopt},
      {exe, {"xdg-open"}, {}, false, "wine is not installed"},
      {dos_exe, {"wine"}, {}, false, "OLD.EXE" + kIsDos},
      {dos_com, {}, {}, false, "TINY.COM" + kIsDos},
      {short_dos_exe, {"wine"}, {}, false, "short.exe" + kIsDos},
      {windows_com,
       {"wine"},
       {"/opt/bin/wine", windows_com, "-x8000", "-d", "my demo.p51"},
       false,
       std::nullopt},
      {listing, {"wine", "xdg-open"}, {"/opt/bin/xdg-open", listing}, true, std::nullopt},
      {text_with_x_bit, {"xdg-open"}, {"/opt/bin/xdg-open", text_with_x_bit}, true, std::nullopt},
      {listing, {"wine"}, {}, true, "xdg-open is not installed"},
      {dir.File("demo.lst"), {"xdg-open"}, {}, true, "No such file or directory"},
      {dir.File("gone.exe"), {"wine"}, {}, false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    // The words of the parameter text come first, then the separate arguments, each whole: "-x8000
    // -d" gives two entries and "my demo.p51" stays one. A document gets none of them; xdg-open
    // receives the file alone.
    LaunchPlan plan =
        PlanLaunch({c.file, "-x8000  -d", "/w/", {"my demo.p51"}}, Installed(c.installed));
    EXPECT_EQ(plan.argv, c.argv) << c.file;
    EXPECT_EQ(plan.document, c.document) << c.file;
    EXPECT_EQ(plan.problem, c.problem) << c.file;
    EXPECT_EQ(plan.directory, "/w/") << c.file;
  }
}

TEST(LaunchFile, ABatchWhosePathHoldsABlankIsNamedThroughAVariable) {
  // wine quotes each argument holding a blank; cmd /c would drop the first
  // and last quote of "DIR/my demo.bat" "my demo.bat". A line that begins
  // with the variable keeps both whole.
  TempDir dir;
  std::string bat = dir.File("my demo.bat");
  WriteFile(bat, "@echo off\r\n");
  LaunchPlan plan = PlanLaunch({bat, "", "/w/", {"my demo.bat"}}, Installed({"wine"}));
  EXPECT_EQ(plan.argv, (std::vector<std::string>{"/opt/bin/wine", "cmd", "/c", "%MERROW_BATCH%",
                                                 "my demo.bat"}));
  // The quotes are part of the value, so once cmd has put it in, the path is one quoted word. The
  // argument itself, %MERROW_BATCH%, holds no blank and gives wine nothing to quote.
  EXPECT_EQ(plan.environment, std::vector<std::string>{"MERROW_BATCH=\"" + bat + "\""});
  EXPECT_TRUE(
      PlanLaunch({dir.File("demo.bat"), "", "", {}}, Installed({"wine"})).environment.empty());
}

TEST(LaunchFile, ABatchWhoseLineHoldsAPercentIsNotStarted) {
  // cmd would put the value of %PATH% in its place, whatever the quotes.
  TempDir dir;
  std::string bat = dir.File("a%PATH%.bat");
  WriteFile(bat, "@echo off\r\n");
  // Its own path has no "%", so the cases using it fail on their arguments alone.
  WriteFile(dir.File("asm.bat"), "@echo off\r\n");
  const std::string kExpands =
      " holds a \"%\", which cmd would expand as a variable when it starts the batch file "
      "(rename the file or folder without \"%\")";
  struct Case {
    LaunchRequest request;
    std::string problem;
  };
  // A "%" is refused wherever it can reach cmd's line: in the path, in a separate argument or in a
  // word of the parameter text. The problem names the piece that holds it.
  const Case cases[] = {
      {{bat, "", "/w/", {}}, "its path" + kExpands},
      {{dir.File("asm.bat"), "", "/w/", {"a&b^c%PATH%.a80"}},
       "its argument a&b^c%PATH%.a80" + kExpands},
      {{dir.File("asm.bat"), "-d%X%", "/w/", {"demo.a80"}}, "its argument -d%X%" + kExpands},
  };
  for (const Case& c : cases) {
    LaunchPlan plan = PlanLaunch(c.request, Installed({"wine"}));
    EXPECT_TRUE(plan.argv.empty()) << c.problem;
    EXPECT_EQ(plan.problem, c.problem);
  }
  // A program that is not a batch gets its "%" as it stands.
  WriteFile(dir.File("tool.exe"), kPe64);
  EXPECT_FALSE(PlanLaunch({dir.File("tool.exe"), "", "", {"100%"}}, Installed({"wine"})).problem);
}

TEST(LaunchFile, A32BitProgramIsNotHandedToAWineThatSaysItCannotRunOne) {
  TempDir dir;
  // Says what Debian's wine says without its 32-bit side, when asked for its
  // version, unless WINEDEBUG silences it; the check must hear it anyway.
  std::string saying = WriteExecutable(
      dir.File("wine"),
      "#!/bin/sh\n"
      "case \"$1:$WINEDEBUG\" in\n"
      "  --version:*-all*) ;;\n"
      "  --version:*) printf 'it looks like wine32 is missing.\\n  multiarch first.\\n\\n' >&2 ;;\n"
      "esac\n"
      "echo wine-8.0\n");
  // Gives a version without any complaint, so a 32-bit program is handed to it.
  std::string quiet = WriteExecutable(dir.File("quiet-wine"), "#!/bin/sh\necho wine-8.0\n");
  // What wine printed over several lines is expected as one: line breaks and indentation shrink to
  // single blanks, and the empty line at the end goes.
  const std::string kCannot =
      " is a 32-bit Windows program, which wine cannot run here: it looks like wine32 is "
      "missing. multiarch first.";
  struct Case {
    std::string name;
    std::string bytes;
    std::string wine;
    std::optional<std::string> problem;
  } const cases[] = {
      {"X32.EXE", kPe32, saying, "X32.EXE" + kCannot},
      {"W16.EXE", kNe, saying, "W16.EXE" + kCannot},
      {"X64.EXE", kPe64, saying, std::nullopt},
      {"X32.EXE", kPe32, quiet, std::nullopt},
  };
  const char* debug = std::getenv("WINEDEBUG");
  // Copied before setenv runs, since that may invalidate the pointer from getenv. Afterwards
  // `debug` only tells whether the variable was set, so that it can be restored or removed.
  std::string user_debug = debug ? debug : "";
  ::setenv("WINEDEBUG", "-all", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.wine);
    std::string program = dir.File(c.name);
    WriteFile(program, c.bytes);
    // The finder gives this case's wine for whatever name is asked. That script is really run when
    // its version is wanted.
    LaunchPlan plan = PlanLaunch({program, "", ""}, [&](const std::string&) { return c.wine; });
    EXPECT_EQ(plan.problem, c.problem);
    std::vector<std::string> started;
    if (!c.problem) started = {c.wine, program};
    EXPECT_EQ(plan.argv, started);
  }
  if (debug)
    ::setenv("WINEDEBUG", user_debug.c_str(), 1);
  else
    ::unsetenv("WINEDEBUG");
}

TEST(LaunchFile, TakesARelativeFileFromTheCurrentDirectory) {
  TempDir dir;
  WriteExecutable(dir.File("tandor"), "#!/bin/sh\n");
  // The current directory belongs to the whole process, so it is put back before anything is
  // checked.
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // The request's directory is where the program will run and plays no part in finding it:
  // "tandor" is not looked for in /elsewhere/.
  LaunchPlan plan = PlanLaunch({"tandor", "", "/elsewhere/"}, Installed({}));
  std::filesystem::current_path(previous);
  EXPECT_EQ(plan.argv, std::vector<std::string>{dir.File("tandor")});
}

TEST(LaunchFile, StartsDetachedInTheDirectoryWithoutWaiting) {
  TempDir dir;
  std::string work = dir.File("my work");
  std::filesystem::create_directory(work);
  std::string done = dir.File("done");
  // The script writes to a .tmp file and renames it at the end, so `done` appears only when
  // complete and the loop below cannot read half of it.
  std::string script =
      WriteExecutable(dir.File("tool"),
                      "#!/bin/sh\nsleep 2\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > '" +
                          done + ".tmp'\nmv '" + done + ".tmp' '" + done + "'\n");
  LineListLog log;

  auto started = std::chrono::steady_clock::now();
  LaunchFile({script, "-x8000  my demo.p51", work}, log);
  auto returned_after = std::chrono::steady_clock::now() - started;

  // The limit lies below the script's sleep of 2 seconds, so a launch that waited for the script
  // would exceed it.
  EXPECT_LT(returned_after, std::chrono::milliseconds(1500));
  EXPECT_FALSE(Exists(done));
  EXPECT_TRUE(log.Lines().empty());
  // Waits up to 200 times 50 ms, 10 seconds, and stops as soon as the file is there. If it never
  // comes, ReadFile gives "" and the check fails. The wait also keeps the TempDir in place until
  // the script has written.
  for (int i = 0; i < 200 && !Exists(done); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadFile(done), work + "\n[-x8000]\n[my]\n[demo.p51]\n");
}

TEST(LaunchFile, LogsOneLineWhenAFileCannotBeStarted) {
  TempDir dir;
  std::string script = WriteExecutable(dir.File("tool"), "#!/bin/sh\n");
  // The file exists and is executable, but its interpreter does not. That shows only when the
  // system tries to run it, and the error has to come back to the log although LaunchFile does not
  // wait for programs.
  std::string broken = WriteExecutable(dir.File("broken"), "#!/no/such/interpreter\n");
  struct Case {
    LaunchRequest request;
    std::string line;
  } const cases[] = {
      {{script, "", dir.File("gone/")},
       "Unable to start " + script + " in " + dir.File("gone/") + ": No such file or directory"},
      {{broken, "a b", ""}, "Unable to start " + broken + ": No such file or directory"},
      {{dir.File("demo.lst"), "", ""},
       "Unable to open " + dir.File("demo.lst") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    // A new log for each case, so that comparing the whole list also proves there was exactly one
    // line.
    LineListLog log;
    LaunchFile(c.request, log);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

}  // namespace
}  // namespace merrow
