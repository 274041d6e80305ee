#include <gtest/gtest.h>

#include <string>

#include "ui/LogModel.h"

namespace merrow::test {
namespace {

TEST(LogModel, KeepsTheLastLinesAndSaysHowManyWereDropped) {
  LogModel log;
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
  EXPECT_EQ(log.SourceLineOf(0), 0u);

  for (size_t i = 0; i < LogModel::kDroppedAtOnce; ++i) log.Append("more");
  EXPECT_EQ(log.Lines()[0],
            "... 20000 earlier lines were dropped; the log keeps the last 100000 lines");
  EXPECT_EQ(log.Lines().size(), LogModel::kKeptLines + 2);

  log.Clear();
  log.Append("after");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace merrow::test
