/*
 * Pre-processes small project files and checks what is left behind: the files beside the source,
 * the messages shown, the log and the run state. A test usually writes the source, runs, and then
 * reads the outputs; directory, state and log live on between runs within one test, so a second
 * run also shows what the first one left. One test scans a source for its state without writing
 * files. The last one generates a large source and compares the run through files with the same
 * run in memory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/TextReader.h"
#include "preprocess/PreProcess.h"
#include "preprocess/PreProcessFixture.h"
#include "preprocess/PreProcessRun.h"
#include "support/LineLists.h"
#include "support/MemoryOutputs.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::CrLfLines;
using test::PreProcessFixture;

using PreProcessing = PreProcessFixture;
using test::ReadFile;
using test::TempDir;

TEST_F(PreProcessing, CopiesAPlainSourceLineForLineWithCrLf) {
  // The lines end in LF, CR LF, a lone CR and the end of the file; all four must come out with CR
  // LF.
  test::WriteFile(source, "program demo;\nbegin\r\n  x := 1;\rend.");
  Run();
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(ReadFile(dir.File("demo.p51")),
            CrLfLines({"program demo;", "begin", "  x := 1;", "end."}));
  // The string data file is made even when it stays empty, while the inline file appears only when
  // an assembler procedure needs it.
  EXPECT_TRUE(test::Exists(dir.File("demo.asi")));
  EXPECT_EQ(ReadFile(dir.File("demo.asi")), "");
  EXPECT_FALSE(test::Exists(dir.File("demo.ila")));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(state.StringsDone);
  EXPECT_FALSE(state.IlaMade);
}

TEST_F(PreProcessing, EmptySourceGivesEmptyOutputsAndNoInlineFile) {
  test::WriteFile(source, "");
  // An old output must be emptied even though the run has no line to write.
  test::WriteFile(dir.File("demo.p51"), "stale\r\n");
  Run();
  EXPECT_EQ(ReadFile(dir.File("demo.p51")), "");
  EXPECT_EQ(ReadFile(dir.File("demo.asi")), "");
  EXPECT_FALSE(test::Exists(dir.File("demo.ila")));
}

TEST_F(PreProcessing, MissingProjectShowsTheMessageAndCreatesNothing) {
  log.Append("from an earlier run");
  // The old list must survive: the log is cleared before the project check, but the procedure list
  // is replaced only after it.
  state.ProcNames = std::vector<std::string>{"OLD"};
  Run();
  EXPECT_EQ(messages.texts, std::vector<std::string>{kProjectNotFoundMessage});
  EXPECT_TRUE(log.Lines().empty()) << "the log is cleared before the check";
  EXPECT_FALSE(test::Exists(dir.File("demo.p51")));
  EXPECT_FALSE(test::Exists(dir.File("demo.asi")));
  EXPECT_EQ(state.ProcNames, std::vector<std::string>{"OLD"});

  source = dir.Path();  // a directory is not a project file
  // The recorder keeps messages over several runs, so it is emptied to count this run's alone.
  messages.texts.clear();
  Run();
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(PreProcessing, ARunStartsWithANewProcedureList) {
  test::WriteFile(source, "x\r\n");
  state.ProcNames = std::vector<std::string>{"FROM_BEFORE"};
  Run();
  ASSERT_TRUE(state.ProcNames);
  EXPECT_TRUE(state.ProcNames->empty());
}

TEST_F(PreProcessing, RefusesAProjectWhoseOutputIsItself) {
  // The compiler source is named after the project with the extension p51, here the project
  // itself. Opening it for writing would destroy the source, so the run must stop before it
  // creates any output.
  source = dir.File("x.p51");
  test::WriteFile(source, "program x;\r\n");
  Run();
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find(source), std::string::npos);
  EXPECT_EQ(ReadFile(source), "program x;\r\n");
  EXPECT_FALSE(test::Exists(dir.File("x.asi")));
}

TEST_F(PreProcessing, ScanRebuildsTheStateWithoutWriting) {
  state.ProcNames.reset();
  ScanRunState(dir.File("missing.p80"), state);
  ASSERT_TRUE(state.ProcNames);
  EXPECT_TRUE(state.ProcNames->empty());
  EXPECT_FALSE(state.IlaMade);

  // The string table's addresses, as the run's log gives them; a later scan
  // of a source without strings forgets them.
  test::WriteFile(source, CrLfLines({"Strings", "START AT $0100", "A := 'It''s';", "", "x"}));
  ScanRunState(source, state);
  EXPECT_EQ(state.StringsStart, 0x0100u);
  // It''s is four bytes once the doubled quote counts as one, and its length byte makes five:
  // $0100 + 5 = $0105.
  EXPECT_EQ(state.StringsEnd, 0x0105u);
  EXPECT_FALSE(test::Exists(dir.File("demo.p51")));
  EXPECT_FALSE(test::Exists(dir.File("demo.asi")));

  test::WriteFile(source, "x\r\n");
  ScanRunState(source, state);
  EXPECT_EQ(state.StringsStart, 0u);
  EXPECT_EQ(state.StringsEnd, 0u);
}

/// A source of about `size` bytes with every feature the run rewrites, in
/// random order and with every kind of line end, so that lines, CR LF pairs
/// and comments fall across the edges of the buffers a file is read in.
std::string MixedSource(size_t size, std::mt19937& random) {
  // Some entries open a comment that another entry closes. Drawn at random they seldom meet in
  // order, so comments stay open over varying stretches of the source.
  static const char* const kOrdinary[] = {
      "  x := 'A'; y := '''';  { a comment with 'B' }",
      "  s := 'it''s'; (* open 'C'",
      "  still in it *) z := '}';",
      "  { open",
      "  'D' } w := 'E';",
      "  {*comment} is ordinary, 'F'",
      "  WriteText('Value: ', i, ' done');",
      "",
  };
  static const char* const kLineEnds[] = {"\r\n", "\n", "\r"};
  std::string text = "PROGRAM Mixed;\r\nStrings\r\n  START AT $8000\r\n  Hello := 'Hi';\r\n\r\n";
  int procedure = 0;
  while (text.size() < size) {
    std::string line_end = kLineEnds[random() % 3];
    switch (random() % 12) {
      case 0:
        text += "PROCEDURE P" + std::to_string(procedure++) + "; {*ASSEMBLER}" + line_end +
                "BEGIN" + line_end + "  MOV A,#'x'" + line_end + "END;" + line_end;
        break;
      case 1:
        text += "PROCEDURE E" + std::to_string(procedure++) + "; {*EXTERNAL}" + line_end;
        break;
      case 2:
        text += std::string(200 + random() % 300, 'x') + " 'G' {" + line_end + "} 'H'" + line_end;
        break;
      case 3:  // long lines, in and out of assembler procedures
        // Three draws in four add nothing here, which keeps the very long lines rare; the loop
        // simply draws again.
        if (random() % 4 != 0) break;
        text += std::string(1000 + random() % 2000, 'y') + " 'I' (*" + line_end + "'K' *) 'J'" +
                line_end + "PROCEDURE L" + std::to_string(procedure++) + "; {*ASSEMBLER}" +
                line_end + "  DB " + std::string(1000 + random() % 2000, '0') + line_end + "END;" +
                line_end;
        break;
      default:
        text += std::string(kOrdinary[random() % std::size(kOrdinary)]) + line_end;
    }
  }
  // The last line has no line end, so the end of the file must close it.
  return text + "END.";
}

TEST_F(PreProcessing, ALargeSourceThroughFilesGivesWhatTheRunInMemoryGives) {
  std::mt19937 random(22122026);
  std::string bytes = MixedSource(1500 * 1000, random);
  test::WriteFile(source, bytes);
  Run();

  RunState memory_state;
  // PreProcessRun is used directly here, so the test supplies the empty list that PreProcess would
  // otherwise start.
  memory_state.ProcNames.emplace();
  LineListLog memory_log;
  test::LineListSource lines(test::SplitTextFile(bytes));
  test::MemoryOutputs memory;
  PreProcessRun(lines, memory, memory_state, memory_log, clock).Run();

  EXPECT_EQ(Output("p51"), CrLfLines(memory.compiler_source.lines));
  EXPECT_EQ(Output("asi"), CrLfLines(memory.string_data.lines));
  ASSERT_TRUE(memory.inline_asm);
  EXPECT_EQ(Output("ila"), CrLfLines(memory.inline_asm->lines));
  EXPECT_EQ(log.Lines(), memory_log.Lines());
  EXPECT_EQ(state.ProcNames, memory_state.ProcNames);
}

}  // namespace
}  // namespace merrow
