/*
 * Writes bytes to a temporary file, reads them back through TextReader and compares the lines. The
 * tests of line splitting go through ReadAll, with a table of line ends, lines about as long as
 * the reader's buffer, and a random mix checked against test::SplitTextFile. The last tests use a
 * reader directly, for reads past the end and for paths that can't be opened.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/TextReader.h"
#include "support/LineLists.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::TempDir;

// AtEnd is asked before each read, since ReadLine past the end gives an empty line and no failure:
// an empty file must yield no lines, while a file of one CR LF yields one empty line.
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
  // The length keeps the bytes from the NUL on; without it the string would end after "a".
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
  // Lines of every length around the reader's buffer, and CR LF pairs split
  // across two buffer fills.
  constexpr size_t kBuffer = TextReader::kBufferSize;
  for (const char* line_end : {"\r\n", "\r", "\n"}) {
    std::string bytes;
    std::vector<std::string> expected;
    // With CR LF the first line takes kBuffer bytes exactly. The second then has its CR at offset
    // 2 * kBuffer - 1 and its LF at 2 * kBuffer, on either side of a multiple of the buffer size.
    for (size_t size : {kBuffer - 2, kBuffer - 1, kBuffer, kBuffer + 1, 3 * kBuffer, size_t{1}}) {
      expected.push_back(std::string(size, 'x'));
      bytes += expected.back() + line_end;
    }
    EXPECT_EQ(ReadAll(bytes), expected) << "line end " << line_end;
  }
}

TEST(TextReader, ReadsMixedLineEndsOverSeveralBuffersByTheLineRules) {
  // Short lines ended every which way, so that each kind of line end is
  // found far from and near the others, and CR LF pairs fall across fills.
  std::mt19937 random(24122026);
  // Pieces join up: a "\r" followed by a "\n" piece is one CR LF, so the expected lines can't be
  // counted piece by piece.
  static constexpr const char* kPieces[] = {"a", "bc", "\r", "\n", "\r\n", "\r\r", "\n\r"};
  std::string bytes;
  while (bytes.size() < 3 * TextReader::kBufferSize)
    bytes += random() % 50 == 0 ? std::string(random() % 5000, 'x') : kPieces[random() % 7];
  // The whole text comes again after the 0x1A, so a reader that went on past it would return extra
  // lines.
  bytes += "\x1A" + bytes;
  EXPECT_TRUE(ReadAll(bytes) == test::SplitTextFile(bytes));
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

}  // namespace
}  // namespace merrow
