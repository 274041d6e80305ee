#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/TextReader.h"
#include "common/TextWriter.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::TempDir;

std::vector<std::string> ReadAll(const std::string& bytes) {
  TempDir dir;
  test::WriteFile(dir.File("in.txt"), bytes);
  TextReader reader(dir.File("in.txt"));
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  reader.Close();
  return lines;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextReader, SplitsLinesByTheLineRules) {
  const std::string nul_line("a\0b", 3);
  const ReadCase cases[] = {
      {"empty file", "", {}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"lone CR", "one\rtwo\r", {"one", "two"}},
      {"lone LF", "one\ntwo\n", {"one", "two"}},
      {"LF then CR is two ends", "one\n\rtwo", {"one", "", "two"}},
      {"no final line end", "one\r\ntwo", {"one", "two"}},
      {"blank lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"0x1A ends the file", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
      {"0x1A at a line start", "one\r\n\x1Atwo", {"one"}},
      {"NUL bytes stay", nul_line + "\r\n", {nul_line}},
      {"bytes above 127 stay", "\xB4\xE9\xFF\n", {"\xB4\xE9\xFF"}},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
}

TEST(TextReader, ReadsLongLinesWholeAcrossBufferEdges) {
  // Lines of every length around the reader's 64 KiB buffer, and a CR LF pair
  // split across two buffer fills.
  std::string bytes;
  std::vector<std::string> expected;
  for (size_t size : {65535u, 65536u, 65537u, 200000u, 1u}) {
    expected.push_back(std::string(size, 'x'));
    bytes += expected.back() + "\r\n";
  }
  EXPECT_EQ(ReadAll(bytes), expected);
}

TEST(TextReader, ReadingPastTheEndYieldsEmptyLines) {
  TempDir dir;
  test::WriteFile(dir.File("in.txt"), "last");
  TextReader reader(dir.File("in.txt"));
  EXPECT_EQ(reader.ReadLine(), "last");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextReader, OpenFailuresCarryTheirCodeAndText) {
  TempDir dir;
  try {
    TextReader reader(dir.File("missing.p80"));
    FAIL() << "opened a missing file";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kFileNotFound);
    EXPECT_EQ(WithFullStop(failure.Text()), "File not found.");
  }
  try {
    TextReader reader(dir.Path());
    FAIL() << "opened a directory";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "File access denied");
  }
}

TEST(TextWriter, EndsEveryLineWithCrLfAndReplacesTheFile) {
  TempDir dir;
  std::string path = dir.File("out.txt");
  test::WriteFile(path, "old content that is longer than the new one");
  TextWriter writer(path);
  writer.WriteLine("one");
  writer.WriteLine("");
  writer.WriteLine(std::string(100000, 'y'));
  writer.Close();
  EXPECT_EQ(test::ReadFile(path), "one\r\n\r\n" + std::string(100000, 'y') + "\r\n");
}

TEST(TextWriter, CreateFailsInAMissingDirectory) {
  TempDir dir;
  EXPECT_THROW(TextWriter(dir.File("no/such/dir.txt")), Failure);
}

TEST(TextWriter, ReportsAFullDiskOnClose) {
  // /dev/full accepts the open and refuses every write with ENOSPC; a short
  // line stays buffered until Close, which must report it.
  if (!test::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  TextWriter writer("/dev/full");
  writer.WriteLine("short");
  try {
    writer.Close();
    FAIL() << "a full disk passed unnoticed";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kDiskFull);
    EXPECT_EQ(failure.Text(), "Disk full");
  }
}

}  // namespace
}  // namespace merrow
