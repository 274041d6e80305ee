/*
 * Checks the lines behind the log view: how old lines are dropped in blocks once there are too
 * many, and how output ended by a carriage return is overwritten. Both tests compare the stored
 * lines with the row count the view sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/LogModel.h"

namespace merrow::test {
namespace {

TEST(LogModel, KeepsTheLastLinesAndSaysHowManyWereDropped) {
  LogModel log;
  // The most lines held before a drop: 100000 + 10000 = 110000, numbered 0 to 109999.
  const size_t most = LogModel::kKeptLines + LogModel::kDroppedAtOnce;
  for (size_t i = 0; i < most; ++i) {
    if (i == most - 2)
      log.AppendError("traced " + std::to_string(i), 7);
    else
      log.Append("line " + std::to_string(i));
  }
  ASSERT_EQ(log.Lines().size(), most);
  EXPECT_EQ(log.Lines().front(), "line 0");

  log.Append("line " + std::to_string(most));
  ASSERT_EQ(log.Lines().size(), LogModel::kKeptLines + 2);
  EXPECT_EQ(log.Lines()[0],
            "... 10000 earlier lines were dropped; the log keeps the last 100000 lines");
  EXPECT_EQ(log.Lines()[1], "line 10000");
  EXPECT_EQ(log.Lines().back(), "line " + std::to_string(most));
  EXPECT_EQ(log.rowCount(), static_cast<int>(log.Lines().size()));
  // The error row moved with its line.
  const size_t traced = log.Lines().size() - 3;
  EXPECT_EQ(log.Lines()[traced], "traced " + std::to_string(most - 2));
  EXPECT_EQ(log.SourceLineOf(traced), 7u);
  // The notice has no source line, which 0 stands for.
  EXPECT_EQ(log.SourceLineOf(0), 0u);

  // A second drop raises the count in the one notice instead of adding another.
  for (size_t i = 0; i < LogModel::kDroppedAtOnce; ++i) log.Append("more");
  EXPECT_EQ(log.Lines()[0],
            "... 20000 earlier lines were dropped; the log keeps the last 100000 lines");
  EXPECT_EQ(log.Lines().size(), LogModel::kKeptLines + 2);

  // Clearing also forgets the dropped count, so no notice comes back.
  log.Clear();
  log.Append("after");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"after"});
}

TEST(LogModel, AnOutputLineEndedByCarriageReturnIsOverwrittenByTheNext) {
  struct Line {
    enum { kOutput, kReturned, kOther } kind;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Line> appended;
    std::vector<std::string> shown;
  } cases[] = {
      {"a progress count",
       {{Line::kOutput, "Writing"},
        {Line::kReturned, "00%"},
        {Line::kReturned, "50%"},
        {Line::kOutput, "100%"},
        {Line::kOutput, "done"}},
       {"Writing", "100%", "done"}},
      {"a line of the window's own in between",
       {{Line::kReturned, "50%"}, {Line::kOther, "Program Chip: stopped"}, {Line::kOutput, "x"}},
       {"50%", "Program Chip: stopped", "x"}},
      {"the last line ended by CR stays",
       {{Line::kReturned, "00%"}, {Line::kReturned, "99%"}},
       {"99%"}},
  };
  for (const Case& c : cases) {
    LogModel log;
    // In the first case 50% replaces 00% and 100% replaces 50%; as 100% did not end in a carriage
    // return, "done" gets its own row, and five appended lines show as three.
    for (const Line& line : c.appended) {
      if (line.kind == Line::kOther)
        log.Append(line.text);
      else
        log.AppendOutputLine(line.text, line.kind == Line::kReturned);
    }
    EXPECT_EQ(log.Lines(), c.shown) << c.name;
    EXPECT_EQ(log.rowCount(), static_cast<int>(c.shown.size())) << c.name;
    EXPECT_EQ(log.data(log.index(log.rowCount() - 1)).toString().toStdString(), c.shown.back())
        << c.name;
  }
}

}  // namespace
}  // namespace merrow::test
