/*
 * Checks how PostProcess merges the compiler output, the string data and the inline assembler into
 * the final source. A procedure named in ProcNames is a stub in the compiler output and is cut
 * out, the marker line gives way to the inline assembler, and the string data goes in before the
 * first END line. One test follows a full example, a table covers the rules line by line, and the
 * rest cover missing files. Both the bytes of the final source and the log are compared, since a
 * run reports its problems in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/Failure.h"
#include "postprocess/PostProcess.h"
#include "postprocess/PostProcessFixture.h"
#include "project/ToolChain.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using namespace test;

// DELAY is in the list, so its three lines from label to RET are dropped, while MAIN is copied.
// The marker line becomes the inline assembler and the END line brings the string data in front of
// it. The log line appended beforehand must survive, because a run adds to the log and does not
// clear it.
TEST_F(PostProcessFixture, WorkedExampleComesOutByteForByte) {
  WriteInputs({"DELAY:", "\tMOV\tR7,#0", "\tRET", "MAIN:", "\tSJMP\tMAIN", kMarkerLine, kEnd});
  state.ProcNames = Lines{"DELAY"};
  state.IlaMade = true;
  log.Append("from the pre-processing run");
  Run();
  EXPECT_EQ(FinalSource(),
            CrLfLines(Concat({{"MAIN:", "\tSJMP\tMAIN"}, kInlineAsm, kStringData, {kEnd}})));
  EXPECT_EQ(log.Lines(),
            (Lines{"from the pre-processing run", "Assembler procedure DELAY processed",
                   "Finished processing assembler file"}));
  EXPECT_TRUE(messages.texts.empty());
  // The optional itself must be empty, not merely hold an empty list.
  EXPECT_FALSE(state.ProcNames) << "a completed run discards the list";
  EXPECT_TRUE(state.IlaMade);
}

// One run of the line rules: the input, the state it starts from and what must come out. The
// defaults describe the common case, so a table entry names just what differs.
struct LineCase {
  const char* what;
  Lines compiler_output;
  Lines final_source;
  Lines log;  // the run's lines before "Finished processing assembler file"
  // When set, the log must end with the missing END line error, after the line that says the run
  // finished.
  bool no_end_line = false;
  // Two names, so that a case can hold two stubs. DELAY also shows that the whole label is
  // compared: DELAY2 is not in the list and is copied.
  std::optional<Lines> proc_names = Lines{"DELAY", "SENDBYTE"};
  // Tells the run whether an inline assembler file belongs to the project. WriteInputs writes one
  // either way, so with false the file exists and must still be left out.
  bool ila_made = true;
};

// A filler instruction for stub bodies. It contains no RET, so it cannot end the stub it stands
// in.
const std::string kStub = "\tMOV\tA,#0";

// The cases fix the order in which a line is judged. A colon makes a line a label line before it
// is tested for END or the marker, so an END line with a colon in its comment does not count as
// END. Inside a stub each line is dropped until an upper-case RET outside a comment line, which is
// why LCALL RETRY ends one and an END line there is lost.
const LineCase kLineCases[] = {
    {.what = "labels not in the list are copied",
     .compiler_output = {"MAIN:", "LOOP:\tSJMP\tLOOP", "DELAY2:", "\tRET", kEnd},
     .final_source =
         Concat({{"MAIN:", "LOOP:\tSJMP\tLOOP", "DELAY2:", "\tRET"}, kStringData, {kEnd}}),
     .log = {}},
    {.what = "blank-indented, comment and empty lines are copied",
     .compiler_output = {" DELAY:", "; DELAY: comment", "", "\tMOV\tA,#1", kEnd},
     .final_source =
         Concat({{" DELAY:", "; DELAY: comment", "", "\tMOV\tA,#1"}, kStringData, {kEnd}}),
     .log = {}},
    {.what = "the label is compared without regard to case, and logged upper-cased",
     .compiler_output = {"Delay:", kStub, "\tRET", "SendByte: NOP", "\tRET", kEnd},
     .final_source = Concat({kStringData, {kEnd}}),
     .log = {"Assembler procedure DELAY processed", "Assembler procedure SENDBYTE processed"}},
    {.what = "a RET in a comment line does not end a stub; RETI does",
     .compiler_output = {"DELAY:", "; RET", "\tRETI", "MAIN:", kEnd},
     .final_source = Concat({{"MAIN:"}, kStringData, {kEnd}}),
     .log = {"Assembler procedure DELAY processed"}},
    {.what = "any upper-case RET ends a stub, LCALL RETRY too; lower-case ret does not",
     .compiler_output = {"DELAY:", "\tret", "\tLCALL\tRETRY", "\tNOP", kEnd},
     .final_source = Concat({{"\tNOP"}, kStringData, {kEnd}}),
     .log = {"Assembler procedure DELAY processed"}},
    {.what = "a stub ended by the last line ends properly",
     .compiler_output = {kEnd, "DELAY:", kStub, "\tRET"},
     .final_source = Concat({kStringData, {kEnd}}),
     .log = {"Assembler procedure DELAY processed"}},
    {.what = "an output that ends inside a stub is an unexpected end",
     .compiler_output = {kEnd, "DELAY:", kStub},
     .final_source = Concat({kStringData, {kEnd}}),
     .log = {"Unexpected EOF, Assembler external procedure DELAY"}},
    {.what = "an output that ends at its label line is an unexpected end",
     .compiler_output = {kEnd, "SENDBYTE:"},
     .final_source = Concat({kStringData, {kEnd}}),
     .log = {"Unexpected EOF, Assembler external procedure SENDBYTE"}},
    {.what = "0x1A before the RET line ends the output",
     .compiler_output = {kEnd, "DELAY:", "\x1A\tRET", "MAIN:"},
     .final_source = Concat({kStringData, {kEnd}}),
     .log = {"Unexpected EOF, Assembler external procedure DELAY"}},
    {.what = "a tab-indented END line with a colon is a label line, not an END line",
     .compiler_output = {"\tEND\t; end: of program"},
     .final_source = {"\tEND\t; end: of program"},
     .log = {},
     .no_end_line = true},
    {.what = "a marker line with a colon is a label line: copied, or a stub when named",
     .compiler_output = {"X: " + kMarkerLine, "DELAY: " + kMarkerLine, "\tRET", kEnd},
     .final_source = Concat({{"X: " + kMarkerLine}, kStringData, {kEnd}}),
     .log = {"Assembler procedure DELAY processed"}},
    {.what = "an END line inside a stub is dropped with it",
     .compiler_output = {"DELAY:", kEnd, "\tRET", "MAIN:"},
     .final_source = {"MAIN:"},
     .log = {"Assembler procedure DELAY processed"},
     .no_end_line = true},
    {.what = "without an END line the string data is left out and reported",
     .compiler_output = {"MAIN:", "\tSJMP\tMAIN"},
     .final_source = {"MAIN:", "\tSJMP\tMAIN"},
     .log = {},
     .no_end_line = true},
    {.what = "a second END line gets no string data but is written",
     .compiler_output = {kEnd, kEnd},
     .final_source = Concat({kStringData, {kEnd, kEnd}}),
     .log = {}},
    {.what = "the END line is rewritten, so what follows END is lost",
     .compiler_output = {"\tEND\t; of demo"},
     .final_source = Concat({kStringData, {kEnd}}),
     .log = {}},
    {.what = "the inline assembler replaces the marker line",
     .compiler_output = {"MAIN:", kMarkerLine, kEnd},
     .final_source = Concat({{"MAIN:"}, kInlineAsm, kStringData, {kEnd}}),
     .log = {}},
    {.what = "without an inline assembler file the marker line is dropped",
     .compiler_output = {"MAIN:", kMarkerLine, kEnd},
     .final_source = Concat({{"MAIN:"}, kStringData, {kEnd}}),
     .log = {},
     .ila_made = false},
    {.what = "no procedure list is an empty one",
     .compiler_output = {"DELAY:", "\tRET", kEnd},
     .final_source = Concat({{"DELAY:", "\tRET"}, kStringData, {kEnd}}),
     .log = {},
     .proc_names = std::nullopt},
};

TEST_F(PostProcessFixture, LineRules) {
  for (const LineCase& line_case : kLineCases) {
    SCOPED_TRACE(line_case.what);
    WriteInputs(line_case.compiler_output);
    // Set again for each case, because a completed run empties the list and the next case would
    // then find no stubs.
    state.ProcNames = line_case.proc_names;
    state.IlaMade = line_case.ila_made;
    // Runs append to the log, so lines from the previous case would otherwise show up in this
    // comparison.
    log.Clear();
    Run();
    EXPECT_EQ(FinalSource(), CrLfLines(line_case.final_source));
    Lines expected_log = Concat({line_case.log, {"Finished processing assembler file"}});
    // Pushed last because the order matters: the finish line is logged first and the error follows
    // it.
    if (line_case.no_end_line) expected_log.push_back(kNoEndLineError);
    EXPECT_EQ(log.Lines(), expected_log);
  }
}

// Empty string data leaves nothing to lose, yet the error is still logged. ProcNames and IlaMade
// keep the values of a fresh RunState, and no demo.ila is written.
TEST_F(PostProcessFixture, MissingEndLineIsReportedEvenWithoutStringData) {
  test::WriteFile(dir.File("demo.a51"), "MAIN:\r\n");
  test::WriteFile(dir.File("demo.asi"), "");
  Run();
  EXPECT_EQ(FinalSource(), "MAIN:\r\n");
  EXPECT_EQ(log.Lines(), (Lines{"Finished processing assembler file", kNoEndLineError}));
}

// Takes away one input at a time. The inputs must all be opened before the output is created,
// otherwise a failed run would leave an empty or partial demo.a80 behind.
TEST_F(PostProcessFixture, MissingInputFailsBeforeTheFinalSourceIsCreated) {
  for (const char* missing : {"demo.a51", "demo.asi", "demo.ila"}) {
    SCOPED_TRACE(missing);
    WriteInputs({"DELAY:", "\tRET", kEnd});
    ASSERT_EQ(std::filesystem::remove(dir.File(missing)), true);
    // Clears the way for the check below that the run created no output. The result is ignored, as
    // there is normally no such file.
    std::filesystem::remove(dir.File("demo.a80"));
    state.ProcNames = Lines{"DELAY"};
    // Needed for the demo.ila case: with false the file would not be opened and its absence would
    // cause no failure.
    state.IlaMade = true;
    log.Clear();
    try {
      Run();
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Code(), kFileNotFound);
      EXPECT_EQ(failure.Text(), "File not found");
    }
    EXPECT_FALSE(test::Exists(dir.File("demo.a80")));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(state.ProcNames, Lines{"DELAY"}) << "a failed run keeps the list";
  }
}

TEST_F(PostProcessFixture, WithoutAnInlineAssemblerFileTheIlaIsNotOpened) {
  WriteInputs({"MAIN:", kEnd});
  // With the file gone, an attempt to open it would end the run with a Failure, so a normal finish
  // proves that it was left alone.
  ASSERT_TRUE(std::filesystem::remove(dir.File("demo.ila")));
  state.IlaMade = false;
  Run();
  EXPECT_EQ(FinalSource(), CrLfLines(Concat({{"MAIN:"}, kStringData, {kEnd}})));
}

}  // namespace
}  // namespace merrow
