#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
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

/// Reads as a run does: whole lines from the buffer where it has them, and
/// by ReadLine where not, and, to mix the two, every third line too.
std::vector<std::string> ReadAllBuffered(const std::string& bytes) {
  TempDir dir;
  test::WriteFile(dir.File("in.txt"), bytes);
  TextReader reader(dir.File("in.txt"));
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    std::string_view buffered = reader.BufferedLines();
    size_t end = buffered.find_first_of("\r\n");
    if (buffered.empty() || lines.size() % 3 == 2 ||
        buffered.substr(0, end).find('\x1A') != std::string_view::npos) {
      lines.push_back(reader.ReadLine());
      continue;
    }
    EXPECT_TRUE(buffered.back() == '\r' || buffered.back() == '\n') << "whole lines only";
    lines.emplace_back(buffered.substr(0, end));
    reader.SkipBuffered(end + (buffered.substr(end, 2) == "\r\n" ? 2 : 1));
  }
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
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
    EXPECT_EQ(ReadAllBuffered(c.bytes), c.lines) << c.name << ", buffered";
  }
}

TEST(TextReader, ReadsLongLinesWholeAcrossBufferEdges) {
  // Lines of every length around the reader's buffer, and CR LF pairs split
  // across two buffer fills.
  constexpr size_t kBuffer = TextReader::kBufferSize;
  for (const char* line_end : {"\r\n", "\r", "\n"}) {
    std::string bytes;
    std::vector<std::string> expected;
    for (size_t size : {kBuffer - 2, kBuffer - 1, kBuffer, kBuffer + 1, 3 * kBuffer, size_t{1}}) {
      expected.push_back(std::string(size, 'x'));
      bytes += expected.back() + line_end;
    }
    EXPECT_EQ(ReadAll(bytes), expected) << "line end " << line_end;
    EXPECT_EQ(ReadAllBuffered(bytes), expected) << "line end " << line_end << ", buffered";
  }
  // Short lines with a CR LF that the first fill splits: its CR is the last
  // byte read, and buffered lines must stop before that line.
  std::string bytes = std::string(kBuffer - 3, 'y') + "\r\nab\r\ncd\r\n";
  std::vector<std::string> expected = {std::string(kBuffer - 3, 'y'), "ab", "cd"};
  EXPECT_EQ(ReadAllBuffered(bytes), expected);
  bytes = std::string(kBuffer - 4, 'y') + "\nab\r\ncd\r\n";
  expected = {std::string(kBuffer - 4, 'y'), "ab", "cd"};
  EXPECT_EQ(ReadAllBuffered(bytes), expected);
}

TEST(TextReader, BuffersKeptByAReaderOfTheLinesStayAsTheyWere) {
  // A file read a part at a time, and a larger one read ahead on a second
  // thread; every hundredth line is kept to the end.
  for (size_t size : {2 * TextReader::kBufferSize - 1000, 6 * TextReader::kBufferSize}) {
    std::string bytes;
    for (size_t i = 0; bytes.size() < size; ++i) bytes += std::string(i % 300, 'a' + i % 26) + "\n";
    TempDir dir;
    test::WriteFile(dir.File("in.txt"), bytes);
    TextReader reader(dir.File("in.txt"));
    struct Kept {
      std::shared_ptr<const char> hold;
      std::string_view view;
      size_t at;
    };
    std::vector<Kept> kept;
    size_t at = 0;
    std::string line;
    for (size_t lines = 0; !reader.AtEnd(); ++lines) {
      std::string_view buffered = reader.BufferedLines();
      if (buffered.empty()) {
        reader.ReadLine(line);
        at += line.size() + 1;
        continue;
      }
      size_t first = buffered.find('\n') + 1;
      if (lines % 100 == 0) kept.push_back({reader.KeepBuffered(), buffered.substr(0, first), at});
      reader.SkipBuffered(first);
      at += first;
    }
    EXPECT_EQ(at, bytes.size());
    ASSERT_GT(kept.size(), 10u);
    for (const Kept& each : kept)
      ASSERT_EQ(each.view, std::string_view(bytes).substr(each.at, each.view.size()));
  }
}

/// Marks the "a" of each "ab", looking one byte past the text for the "b".
void MarkPairs(std::string_view text, std::vector<const char*>& marks) {
  for (size_t at = 0; at < text.size(); ++at)
    if (text[at] == 'a' && text.data()[at + 1] == 'b') marks.push_back(text.data() + at);
}

TEST(TextReader, MarksTheBufferedLinesAsAMarkerWouldMarkThemWhole) {
  // Pairs everywhere, also split across the parts the file is read in, on
  // lines that are kept from one part to the next and lines longer than one.
  constexpr size_t kPart = TextReader::kBufferSize;
  for (size_t size : {kPart / 2, 5 * kPart}) {
    std::string bytes;
    for (size_t i = 0; bytes.size() < size; ++i) {
      size_t length = i % 97 == 0 ? kPart + i % 5 : i % 41;
      std::string line(length, 'x');
      for (size_t at = i % 7; at + 1 < length; at += 5 + i % 11) line.replace(at, 2, "ab");
      bytes += line + (i % 3 == 0 ? "a\n" : "\r\n");
    }
    TempDir dir;
    test::WriteFile(dir.File("in.txt"), bytes);
    TextReader reader(dir.File("in.txt"), MarkPairs);
    ASSERT_TRUE(reader.MarksBytes());
    std::string line;
    for (size_t lines = 0; !reader.AtEnd(); ++lines) {
      std::string_view buffered = reader.BufferedLines();
      if (buffered.empty() || lines % 5 == 0) {
        reader.ReadLine(line);
        continue;
      }
      std::vector<const char*> expected;
      MarkPairs(buffered, expected);
      std::vector<const char*> marked;
      for (const char* mark : reader.BufferedMarks())
        if (mark < buffered.data() + buffered.size()) marked.push_back(mark);
      ASSERT_EQ(marked, expected) << "line " << lines;
      reader.SkipBuffered(std::min(buffered.size(), buffered.find('\n') + 1));
    }
  }
}

TEST(TextReader, AFileEndsWhereItWasFirstFoundToEnd) {
  // Bytes added to the file once its end was read would come after a gap:
  // the parts are read from where they lie, and the next one lies further on.
  TempDir dir;
  test::WriteFile(dir.File("in.txt"), "one\ntwo");
  TextReader reader(dir.File("in.txt"));
  EXPECT_EQ(reader.ReadLine(), "one");
  {
    std::ofstream grow(dir.File("in.txt"), std::ios::binary | std::ios::app);
    grow << std::string(3 * TextReader::kBufferSize, 'x') << "\nlast\n";
  }
  EXPECT_EQ(reader.ReadLine(), "two");
  EXPECT_TRUE(reader.AtEnd());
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

TEST(TextWriter, ReportsAFullDiskWhenALargeFileIsWrittenOnItsSecondThread) {
  if (!test::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  const std::string line(1000, 'x');
  try {
    TextWriter writer("/dev/full");
    for (int i = 0; i < 4000; ++i) writer.WriteLine(line);
    writer.Close();
    FAIL() << "a full disk passed unnoticed";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kDiskFull);
  }
}

TEST(TextWriter, WritesALargeFileWholeAndInOrder) {
  TempDir dir;
  std::string expected;
  {
    TextWriter writer(dir.File("out.txt"));
    for (int i = 0; i < 100000; ++i) {
      std::string line = "line " + std::to_string(i);
      if (i % 1000 == 999) {  // texts large and small written at once
        std::string text;
        for (int j = 0; j < (i % 3000 == 999 ? 40000 : 3); ++j) text += line + "\r\n";
        writer.WriteText(text);
        expected += text;
        continue;
      }
      if (i % 2 == 0) {
        writer.WriteLine(line);
      } else {
        char* room = writer.ReserveText(line.size() + 2);
        std::memcpy(room, (line + "\r\n").data(), line.size() + 2);
        writer.CommitText(line.size() + 2);
      }
      expected += line + "\r\n";
    }
    writer.Close();
  }
  EXPECT_TRUE(test::ReadFile(dir.File("out.txt")) == expected);
}

}  // namespace
}  // namespace merrow
