/*
 * Checks reading and writing single values of an INI file through ProfileFile. Most tests write a
 * file byte for byte, change it with WriteString, and compare both the value read back and the raw
 * file, since the rest of the file has to survive a change. A read that finds nothing gives the
 * caller's default, while a write that cannot be done raises a Failure and leaves the old file as
 * it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Failure.h"
#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace merrow {
namespace test {

/// The failure text of writing `value` to `file`; ProfileFilePosixTest.cpp
/// uses it too.
std::string WriteFailureText(ProfileFile& file, std::string_view value) {
  // Only Failure is turned into text; any other exception goes on and fails the test.
  try {
    file.WriteString("project", "path", value);
  } catch (const Failure& failure) {
    return failure.Text();
  }
  // A text of its own, so that a write that wrongly succeeds does not equal the expected message.
  return "no failure";
}

}  // namespace test

namespace {

using test::CrLfLines;
using test::ReadFile;
using test::TempDir;
using test::WriteFailureText;
using test::WriteFile;

// A file as a Windows program leaves it: CR LF, backslash paths, names in
// mixed case, blanks around "=", comments, and "path" in three sections.
const std::string kWindowsFile = CrLfLines({
    "; Merrow settings",
    "[Compiler]",
    "Path = C:\\Program Files\\Tandor\\TPC51.EXE  ",
    "DEBUG=true",
    "start=",
    "",
    "; the assembler",
    "[ASSEMBLER]",
    "  path=C:\\asm51\\ASM51.EXE",
    "[Project]",
    "path=D:\\work\\demo.p80",
});

TEST(ProfileFile, ReadsAWindowsFile) {
  TempDir dir;
  WriteFile(dir.File("merrow.ini"), kWindowsFile);
  ProfileFile file(dir.File("merrow.ini"));
  // Sections and keys are found whatever their case. Blanks around a value are dropped, here the
  // two after TPC51.EXE, but the one inside "Program Files" stays. The default stands both for a
  // missing key and for a missing section.
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"compiler", "path", "C:\\Program Files\\Tandor\\TPC51.EXE"},
      {"COMPILER", "Debug", "true"},
      {"compiler", "start", ""},  // present but empty: not the default
      {"compiler", "stop", "default"},
      {"assembler", "path", "C:\\asm51\\ASM51.EXE"},
      {"project", "PATH", "D:\\work\\demo.p80"},
      {"tools", "path", "default"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(file.ReadString(c.section, c.key, "default"), c.expected)
        << c.section << "/" << c.key;
}

TEST(ProfileFile, UpdatesOnlyTheOneValue) {
  TempDir dir;
  WriteFile(dir.File("merrow.ini"), kWindowsFile);
  ProfileFile file(dir.File("merrow.ini"));
  // Just the value is replaced: the key keeps its spelling, its indent and the blanks around "=",
  // even when asked for as PATH. The blanks after the old value go with it. The empty start= is
  // filled in place and not added a second time.
  file.WriteString("compiler", "path", "E:\\tpc51.exe");
  file.WriteString("assembler", "PATH", "/usr/bin/asm51");
  file.WriteString("compiler", "start", "4000");
  EXPECT_EQ(ReadFile(dir.File("merrow.ini")), CrLfLines({
                                                  "; Merrow settings",
                                                  "[Compiler]",
                                                  "Path = E:\\tpc51.exe",
                                                  "DEBUG=true",
                                                  "start=4000",
                                                  "",
                                                  "; the assembler",
                                                  "[ASSEMBLER]",
                                                  "  path=/usr/bin/asm51",
                                                  "[Project]",
                                                  "path=D:\\work\\demo.p80",
                                              }));
}

TEST(ProfileFile, AddsKeysAndSectionsInTheFilesOwnLineEnds) {
  // Each row gets one key for a section that is mostly there and one for a section that is not. A
  // new key goes after the last key of its section, ahead of blank lines and comments that lead to
  // the next one; a new section goes to the end. In the row without a last line end, debug=true
  // has to be ended first, or the file would read debug=truestop=x.
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"LF file: after the section's last key, before the comment of the next section",
       "[compiler]\ndebug=true\n\n; assembler: path=a\n[assembler]\npath=a\n",
       "[compiler]\ndebug=true\nstop=x\n\n; assembler: "
       "path=a\n[assembler]\npath=a\n[project]\npath=x\n"},
      {"CR LF file without a last line end", "[compiler]\r\ndebug=true",
       "[compiler]\r\ndebug=true\r\nstop=x\r\n[project]\r\npath=x\r\n"},
      {"a section written twice: the first one takes the key",
       "[compiler]\n[other]\na=1\n[COMPILER]\ndebug=true\n",
       "[compiler]\nstop=x\n[other]\na=1\n[COMPILER]\ndebug=true\n[project]\npath=x\n"},
      {"lone CR line ends", "[compiler]\rdebug=1\r",
       "[compiler]\rdebug=1\rstop=x\r[project]\rpath=x\r"},
      {"a UTF-8 byte-order mark before the first header", "\xEF\xBB\xBF[compiler]\r\n",
       "\xEF\xBB\xBF[compiler]\r\nstop=x\r\n[project]\r\npath=x\r\n"},
      {"a new file", "", "[compiler]\r\nstop=x\r\n[project]\r\npath=x\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // An empty text means that no file is made, so the last row shows the line ends a new file
    // gets, CR LF.
    if (!c.before.empty()) WriteFile(dir.File("merrow.ini"), c.before);
    ProfileFile file(dir.File("merrow.ini"));
    file.WriteString("compiler", "stop", "x");
    file.WriteString("project", "path", "x");
    EXPECT_EQ(ReadFile(dir.File("merrow.ini")), c.after) << c.name;
    // Shows that the key was put where a read looks for it, which matters for the section written
    // twice.
    EXPECT_EQ(file.ReadString("compiler", "stop", "default"), "x") << c.name;
  }
}

TEST(ProfileFile, FindsAKeyInALaterSectionOfTheSameName) {
  TempDir dir;
  WriteFile(dir.File("merrow.ini"), "[compiler]\ndebug=1\n[x]\n[Compiler]\nstart=4000\nstart=5\n");
  ProfileFile file(dir.File("merrow.ini"));
  // The first [compiler] has no start, so the search goes on to the second and takes the first of
  // its two. The write below has to hit that same line: added to the first section instead, it
  // would leave two sections with different values.
  EXPECT_EQ(file.ReadString("compiler", "start", "default"), "4000");
  file.WriteString("compiler", "start", "6000");
  EXPECT_EQ(ReadFile(dir.File("merrow.ini")),
            "[compiler]\ndebug=1\n[x]\n[Compiler]\nstart=6000\nstart=5\n");
}

TEST(ProfileFile, ValuesAreBytes) {
  // The bytes \xe9\xff are not valid UTF-8, so a conversion on the way would change them. In
  // "a=b;c:d [x]" the signs that have a meaning elsewhere in the file are plain text, and the
  // empty value has to read back as empty, not as the default.
  const std::string values[] = {
      "C:\\Program Files\\a b\\c.exe",
      "/home/ann/m\xc3\xa9moire/x.p80",
      "\xe9\xff\x01 latin-1 and control bytes",
      "a=b;c:d [x]",
      "",
  };
  TempDir dir;
  ProfileFile file(dir.File("merrow.ini"));
  // The values replace one another in the same file, so a remnant of a longer one would show in
  // the next.
  for (const std::string& value : values) {
    file.WriteString("project", "path", value);
    EXPECT_EQ(file.ReadString("project", "path", "default"), value);
  }
  // Blanks around a value are not part of it.
  file.WriteString("project", "path", "  x  ");
  EXPECT_EQ(file.ReadString("project", "path", "default"), "x");
}

TEST(ProfileFile, ReadsBackAValueOfAnyLength) {
  TempDir dir;
  std::string value;
  // Goes through the alphabet again and again, so that a cut or shifted piece does not compare
  // equal; the last letter, for i = 1999, is x.
  for (int i = 0; i < 2000; ++i) value += static_cast<char>('a' + i % 26);
  ProfileFile file(dir.File("merrow.ini"));
  file.WriteString("project", "path", value);
  EXPECT_EQ(file.ReadString("project", "path", ""), value);
  // The value also stands in the file in one piece, not split up and joined again by the reader.
  EXPECT_NE(ReadFile(dir.File("merrow.ini")).find(value), std::string::npos);
}

TEST(ProfileFile, AbsentOrUnreadableFileGivesTheDefault) {
  TempDir dir;
  EXPECT_EQ(ProfileFile(dir.File("none.ini")).ReadString("a", "b", "default"), "default");
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("folder.ini")));
  // A folder in the file's place exists but cannot be read as one; a read then gives the default
  // and raises nothing.
  EXPECT_EQ(ProfileFile(dir.File("folder.ini")).ReadString("a", "b", "default"), "default");
}

TEST(ProfileFile, AWriteThatCannotBeDoneRaisesAndKeepsTheOldFile) {
  const std::string old_file = "[project]\r\npath=old\r\n";
  struct Case {
    const char* name;
    // A plain function pointer, which takes lambdas without captures; the directory is therefore
    // passed in.
    void (*prepare)(const TempDir&);
    const char* value;
  } cases[] = {
      {"the lock cannot be taken",
       [](const TempDir& dir) {
         // A folder stands where the lock file belongs, so the lock cannot be taken.
         std::filesystem::create_directory(dir.File("cfg/merrow.ini.lock"));
       },
       "new"},
      {"a value with a line break", [](const TempDir&) {}, "new\r\n[evil]"},
      {"a value with a lone LF", [](const TempDir&) {}, "new\nx=1"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(std::filesystem::create_directory(dir.File("cfg")));
    WriteFile(dir.File("cfg/merrow.ini"), old_file);
    c.prepare(dir);
    ProfileFile file(dir.File("cfg/merrow.ini"));
    EXPECT_EQ(WriteFailureText(file, c.value), "Unable to write to merrow.ini") << c.name;
    EXPECT_EQ(ReadFile(dir.File("cfg/merrow.ini")), old_file) << c.name;
    // Reading still works, even in the first row, where the folder is still in the lock's place.
    EXPECT_EQ(file.ReadString("project", "path", ""), "old") << c.name;
  }
}

TEST(ProfileFile, NamesThatWouldNotReadBackAreRefused) {
  // Each name would come back as something else: blanks at the ends are dropped, ";" begins a
  // comment, "[" a header, and "]" ends one early. The key a=b with the value new would read back
  // as key a with the value b=new.
  struct Case {
    const char* section;
    const char* key;
  } cases[] = {
      {"project", ""},       {"project", " path"}, {"project", "path\x01"}, {"project", "a=b"},
      {"project", ";path"},  {"project", "[path"}, {"project", "pa\nth"},   {" project", "path"},
      {"project\t", "path"}, {"pro]ject", "path"}, {"pro\rject", "path"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.File("merrow.ini"), "[project]\npath=old\n");
    ProfileFile file(dir.File("merrow.ini"));
    try {
      file.WriteString(c.section, c.key, "new");
      // Reached only when the write raised nothing; the message then shows what the name reads
      // back as.
      ADD_FAILURE() << "wrote [" << c.section << "] " << c.key << ", which reads back as "
                    << file.ReadString(c.section, c.key, "(absent)");
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Text(), "Unable to write to merrow.ini");
    }
    EXPECT_EQ(ReadFile(dir.File("merrow.ini")), "[project]\npath=old\n") << c.key;
  }
}

TEST(ProfileFile, ANulByteEndsAValue) {
  // As the readers of such files end a string there; a value with one in
  // it would not read back, so it is not written either.
  using namespace std::string_literals;
  TempDir dir;
  // The suffix s keeps the bytes after the first NUL, where a plain literal would end. The NUL
  // ends its value but not the file, as path is still found on the line after it. The blank before
  // the NUL is dropped too, which leaves 80.
  WriteFile(dir.File("merrow.ini"), "[compiler]\r\nstart=80 \0\r\npath=/bin/tool\0 -rf /\r\n"s);
  ProfileFile file(dir.File("merrow.ini"));
  EXPECT_EQ(file.ReadString("compiler", "start", "default"), "80");
  EXPECT_EQ(file.ReadString("compiler", "path", "default"), "/bin/tool");
  // The string has nine bytes with the NUL among them, and its full length reaches WriteString.
  EXPECT_EQ(WriteFailureText(file, "new\0value"s), "Unable to write to merrow.ini");
}

TEST(ProfileFile, ADirectoryThatCannotBeMadeRaises) {
  TempDir dir;
  // A plain file in the middle of the path stops even root from making the directory, which
  // permission bits would not.
  WriteFile(dir.File("plain"), "a file, not a directory");
  ProfileFile file(dir.File("plain/config/merrow.ini"));
  EXPECT_EQ(WriteFailureText(file, "x"), "Unable to write to merrow.ini");
}

}  // namespace
}  // namespace merrow
