#include <gtest/gtest.h>

#include <string>

#include "common/Failure.h"
#include "common/TextWriter.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::TempDir;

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

TEST(TextWriter, ReportsAFullDiskWhileWritingAndOnClose) {
  // /dev/full accepts the open and refuses every write with ENOSPC. A short
  // line stays buffered until Close, which must report it; many lines are
  // refused while they are written.
  if (!test::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  for (int lines : {1, 4000}) {
    try {
      TextWriter writer("/dev/full");
      for (int i = 0; i < lines; ++i) writer.WriteLine(std::string(1000, 'x'));
      writer.Close();
      FAIL() << "a full disk passed unnoticed, " << lines << " lines";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Code(), kDiskFull);
      EXPECT_EQ(failure.Text(), "Disk full");
    }
  }
}

TEST(TextWriter, WritesALargeFileWholeAndInOrder) {
  // Short lines, and now and then one longer than the writer's buffer.
  TempDir dir;
  std::string expected;
  {
    TextWriter writer(dir.File("out.txt"));
    for (int i = 0; i < 100000; ++i) {
      std::string line = "line " + std::to_string(i);
      if (i % 10000 == 9999) line += std::string(200000, 'z');
      writer.WriteLine(line);
      expected += line + "\r\n";
    }
    writer.Close();
  }
  EXPECT_TRUE(test::ReadFile(dir.File("out.txt")) == expected);
}

}  // namespace
}  // namespace merrow
