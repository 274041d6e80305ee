/*
 * Runs TextWriter against a temporary folder and a device. Lines go to a new file, Close finishes
 * it, and only Replace puts it in the place of the old one. The tests cover a writer dropped
 * before Replace, outputs that can't be made, and a large file.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "common/Failure.h"
#include "common/TextWriter.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::TempDir;

TEST(TextWriter, AWriterNotReplacedLeavesTheOldFileAndNoNewOne) {
  TempDir dir;
  std::string path = dir.File("out.txt");
  test::WriteFile(path, "old");
  {
    TextWriter writer(path);
    writer.WriteLine(std::string(200000, 'n'));
    writer.Close();
  }
  EXPECT_EQ(test::ReadFile(path), "old");
  // Counted once the writer is gone: the one entry is out.txt, and a new file left behind would
  // make two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(TextWriter, CreateFailsInAMissingDirectory) {
  TempDir dir;
  EXPECT_THROW(TextWriter(dir.File("no/such/dir.txt")), Failure);
}

TEST(TextWriter, RefusesToReplaceADeviceNamingIt) {
  try {
    TextWriter writer("/dev/full");
    FAIL() << "a device taken for an output";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(),
              "Output file /dev/full is a device, not a file - remove or rename it.");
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
      // Ten of the lines, the first being 9999, grow by 200000 characters.
      if (i % 10000 == 9999) line += std::string(200000, 'z');
      writer.WriteLine(line);
      expected += line + "\r\n";
    }
    writer.Close();
    writer.Replace();
  }
  // Compared inside EXPECT_TRUE, so that a failure doesn't print millions of characters.
  EXPECT_TRUE(test::ReadFile(dir.File("out.txt")) == expected);
}

}  // namespace
}  // namespace merrow
