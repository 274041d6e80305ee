/*
 * Checks how settings are read, stored and interpreted, with each test working on an INI file in
 * its own temporary directory. A key that was never written reads as its default; a written one
 * goes into a section of the file and reads back as stored, even when empty. StoredFlag and
 * StoredPath sit on top of Read and turn the raw text into a flag or a usable path, so the texts
 * of the defaults matter to them too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "cli/CliSettings.h"
#include "common/Failure.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::TempDir;

TEST(Settings, AFreshInstallationReadsTheDefaults) {
  TempDir dir;
  Settings settings(dir.File("merrow.ini"));
  EXPECT_EQ(settings.Read(keys::kCompilerPath), "Double click here to select Tandor Compiler path");
  EXPECT_EQ(settings.Read(keys::kAssemblerPath), "Double click here to select ASM51 path");
  EXPECT_EQ(settings.Read(keys::kProjectPath), "Double click here to select a project (.p80) file");
  EXPECT_EQ(settings.Read(keys::kCompilerDebug), "false");
  EXPECT_EQ(settings.Read(keys::kCompilerStop), "false");
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "8000");
  EXPECT_EQ(settings.Read(keys::kCodeSize), "64K");
}

TEST(Settings, WritesEachKeyWhereAWindowsStoreHasIt) {
  TempDir dir;
  Settings settings(dir.File("merrow.ini"));
  settings.Write(keys::kCompilerPath, "C:\\tpc\\tpc51.exe");
  settings.Write(keys::kCompilerDebug, "true");
  settings.Write(keys::kCompilerStop, "false");
  settings.Write(keys::kCompilerStart, "");  // an empty start is stored, not absent
  settings.Write(keys::kAssemblerPath, "C:\\asm\\asm51.exe");
  settings.Write(keys::kProjectPath, "C:\\work\\demo.p80");
  settings.Write(keys::kCodeSize, "8K");
  // Sections stand in the order of their first write, and keys in the order written within them.
  // Three sections have a key called "path", so a key is told apart by its section and name
  // together. Lines end in CR LF, also on POSIX systems.
  EXPECT_EQ(ReadFile(dir.File("merrow.ini")), test::CrLfLines({
                                                  "[compiler]",
                                                  "path=C:\\tpc\\tpc51.exe",
                                                  "debug=true",
                                                  "stop=false",
                                                  "start=",
                                                  "[assembler]",
                                                  "path=C:\\asm\\asm51.exe",
                                                  "[project]",
                                                  "path=C:\\work\\demo.p80",
                                                  "[memory]",
                                                  "CodeSize=8K",
                                              }));
  // The stored empty text wins over the default 8000; falling back on empty values would break
  // this.
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "");
  EXPECT_EQ(settings.Read(keys::kCompilerDebug), "true");
}

TEST(Settings, AFlagIsOnOnlyAsExactlyTrueAndAPlaceholderNamesNoPath) {
  TempDir dir;
  Settings settings(dir.File("merrow.ini"));
  // Nothing is written yet, so the flag comes from the default text "false".
  EXPECT_FALSE(StoredFlag(settings, keys::kCompilerDebug));
  for (auto [stored, on] : {std::pair{"true", true},
                            {"false", false},
                            {"TRUE", false},
                            {"1", false},
                            {"yes", false},
                            {"", false}}) {
    // Each pass overwrites the value of the pass before, so one file serves all six texts.
    settings.Write(keys::kCompilerDebug, stored);
    EXPECT_EQ(StoredFlag(settings, keys::kCompilerDebug), on) << stored;
  }
  // FlagText must write exactly the text that StoredFlag accepts, or a flag switched on would read
  // as off.
  settings.Write(keys::kCompilerDebug, FlagText(true));
  EXPECT_TRUE(StoredFlag(settings, keys::kCompilerDebug));

  EXPECT_EQ(StoredPath(settings, keys::kCompilerPath), "");
  // Now the placeholder is really in the file, and still no path comes back. Looking only for an
  // absent key would not be enough: the stored text has to be compared with the default.
  settings.Write(keys::kCompilerPath, keys::kCompilerPath.default_value);
  EXPECT_EQ(StoredPath(settings, keys::kCompilerPath), "");
  settings.Write(keys::kCompilerPath, "/opt/tandor/TC.EXE");
  EXPECT_EQ(StoredPath(settings, keys::kCompilerPath), "/opt/tandor/TC.EXE");
}

}  // namespace
}  // namespace merrow
