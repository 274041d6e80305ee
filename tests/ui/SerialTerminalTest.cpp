// The Simulator window's terminal: what a program sends, lines cut at
// CR, LF and CR LF, other bytes shown by their codes, the last lines kept.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <string>

#include "ui/SerialTerminal.h"

namespace merrow::test {
namespace {

TEST(SerialTerminal, ShowsLinesAndTheCodesOfBytesThatAreNotPrintable) {
  SerialTerminal terminal(nullptr);
  terminal.Show("Hello\r");
  terminal.Show("\nbell\x07 high\xff\r\x1b[2J\n");
  terminal.Show(std::string("nul\0", 4));
  EXPECT_EQ(terminal.toPlainText().toStdString(), "Hello\nbell<07> high<FF>\n<1B>[2J\nnul<00>");
}

TEST(SerialTerminal, KeepsTheLastTenThousandLines) {
  SerialTerminal terminal(nullptr);
  std::string flood;
  for (int line = 1; line <= 12345; ++line) flood += "line " + std::to_string(line) + "\r\n";
  // In pieces, as the port delivers them.
  for (size_t at = 0; at < flood.size(); at += 4096) terminal.Show(flood.substr(at, 4096));
  QTextDocument* document = terminal.document();
  EXPECT_EQ(document->blockCount(), SerialTerminal::kMaxLines);
  EXPECT_EQ(document->lastBlock().previous().text().toStdString(), "line 12345");
  EXPECT_EQ(document->firstBlock().text().toStdString(), "line 2347");
}

}  // namespace
}  // namespace merrow::test
