/*
 * Checks the wording of file failures, from an errno or a failure number, and the rule that
 * decides whether a full stop is added.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "common/Failure.h"

namespace merrow {
namespace {

TEST(Failure, MapsErrnoToTheFileFailureTexts) {
  struct Case {
    int errnum;
    const char* text;
  } const cases[] = {
      {ENOENT, "File not found"},
      {ENAMETOOLONG, "Invalid filename"},
      {EMFILE, "Too many open files"},
      {EACCES, "File access denied"},
      {EROFS, "File access denied"},
      {ENOSPC, "Disk full"},
      {EFBIG, "Disk full"},
      {EIO, "I/O error 5"},
  };
  // Different errnos may share a text, and one without its own, as EIO, shows its number.
  for (const Case& c : cases) EXPECT_EQ(FileFailureFromErrno(c.errnum).Text(), c.text) << c.errnum;
  EXPECT_EQ(FileFailureText(kReadBeyondEnd), "Read beyond end of file");
  EXPECT_EQ(FileFailureText(kInvalidNumericInput), "Invalid numeric input");
  EXPECT_EQ(FileFailureText(32), "I/O error 32");
}

TEST(Failure, AddsAFullStopOnlyAfterCharactersBeyondTheDot) {
  EXPECT_EQ(WithFullStop("File not found"), "File not found.");
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  EXPECT_EQ(WithFullStop("I/O error 32"), "I/O error 32.");  // '2' comes after '.'
  EXPECT_EQ(WithFullStop("closed)"), "closed)");             // ')' comes before '.'
  // '-' is 45 and '.' is 46, so this is the nearest character that gets no full stop.
  EXPECT_EQ(WithFullStop("a-"), "a-");
  EXPECT_EQ(WithFullStop(""), "");
}

}  // namespace
}  // namespace merrow
