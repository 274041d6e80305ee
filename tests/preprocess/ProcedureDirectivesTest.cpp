/*
 * Checks how procedures marked as assembler or external are handled, by running small sources and
 * comparing the compiler source, the inline file, the log and the procedure list. An assembler
 * body is copied to the inline file under a label and left in the compiler source as comments,
 * until a line with END; closes it; an external procedure is only logged and listed. The name
 * lookup both depend on is also tested by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextRules.h"
#include "preprocess/PreProcessFixture.h"
#include "preprocess/ProcedureName.h"

namespace merrow {
namespace {

using test::AcuteBytes;
using test::CrLfLines;
using test::PreProcessFixture;

using ProcedureDirectives = PreProcessFixture;
using Lines = std::vector<std::string>;

// The date and time are those of the fixture's fixed clock, so the two must change together.
const std::string kIlaHeader =
    CrLfLines({";", "; Inline assembler generated on 22/12/2026 at 06:00:00", ";"});

TEST_F(ProcedureDirectives, MovesAnAssemblerBodyToTheInlineFile) {
  RunOn({"PROCEDURE Delay; {*ASSEMBLER}", "BEGIN", "  MOV R7,#10", "L1: DJNZ R7,L1", "END;",
         "PROCEDURE SendByte; {*EXTERNAL}", "x := 'A';"});
  EXPECT_EQ(Output("p51"),
            AcuteBytes(CrLfLines({"PROCEDURE Delay; {*ASSEMBLER}", "BEGIN", "{   MOV R7,#10 }",
                                  "{ L1: DJNZ R7,L1 }", "END;", "PROCEDURE SendByte; {*EXTERNAL}",
                                  "x := $41 {`A´};"})));
  // The label is the name in upper case, the body lines arrive without their comment braces, and a
  // lone semicolon ends the procedure. BEGIN and END; stay with the compiler.
  EXPECT_EQ(Output("ila"),
            kIlaHeader + CrLfLines({"DELAY:", "  MOV R7,#10", "L1: DJNZ R7,L1", ";"}));
  EXPECT_EQ(Output("asi"), "");
  EXPECT_EQ(log.Lines(), (Lines{"Assembler procedure DELAY: processed.",
                                "External procedure SENDBYTE processed."}));
  EXPECT_EQ(*state.ProcNames, (Lines{"DELAY", "SENDBYTE"}));
  EXPECT_TRUE(state.IlaMade);
}

TEST_F(ProcedureDirectives, BodyLinesCloseTheBodyGoToTheCompilerOrMoveOut) {
  // kClosesLosing: it closes, and the instruction before its END goes to
  // the compiler with it, which a warning says.
  enum Kind { kCloses, kClosesLosing, kCompilerOnly, kBodyLine };
  // END closes only as a whole word with the semicolon right behind it, so SEND;, X_END;, 1END;
  // and "END ;" do not count, but it may stand anywhere in the line, even after a semicolon. BEGIN
  // counts only as the first word of the line, so BEGINLOOP and a BEGIN inside a comment are body
  // lines. A lone semicolon before END; is no lost instruction and gives no warning.
  const std::pair<const char*, Kind> cases[] = {
      {"END;", kCloses},
      {"  end; { asm }", kCloses},
      {"  RET END;", kClosesLosing},
      {"; END; comment", kCloses},
      {"  MOV A,#0  ; the end; of it", kClosesLosing},
      {"\tEnd;", kCloses},
      {"  LCALL SEND; send it", kBodyLine},
      {"APPEND;", kBodyLine},
      {"X_END;", kBodyLine},
      {"1END;", kBodyLine},
      {"END ;", kBodyLine},
      {"BEGIN", kCompilerOnly},
      {"begin { asm }", kCompilerOnly},
      {" \tBegin;", kCompilerOnly},
      {"BEGINLOOP: NOP", kBodyLine},
      {"begin_2: NOP", kBodyLine},
      {"  MOV A,#0 ; begin loop", kBodyLine},
      {"  ; Begin of loop", kBodyLine},
  };
  for (auto [line, kind] : cases) {
    SCOPED_TRACE(line);
    // The lines after the tested one show which state it left: inside the body, NOP moves out and
    // the next END; closes; after it, both are copied as ordinary lines. The literal is converted
    // either way.
    RunOn({"PROCEDURE P; {*ASSEMBLER}", "BEGIN", line, "  NOP", "END;", "'A'"});
    // After a closing line, the rest is Pascal again.
    Lines p51 = {"PROCEDURE P; {*ASSEMBLER}", "BEGIN"};
    Lines ila = {"P:"};
    Lines logged = {"Assembler procedure P: processed."};
    if (kind == kClosesLosing)
      logged.push_back(
          "Warning - text before END; on the line that closes assembler procedure P goes to the "
          "compiler, not the assembler: " +
          std::string(Trim(line)));
    if (kind == kCloses || kind == kClosesLosing) {
      p51.insert(p51.end(), {line, "  NOP", "END;", "$41 {`A´}"});
    } else {
      // A body line is wrapped in braces for the compiler and copied unwrapped to the inline file;
      // a BEGIN line goes to the compiler as it stands and nowhere else.
      p51.push_back(kind == kCompilerOnly ? std::string(line) : std::string("{ ") + line + " }");
      if (kind == kBodyLine) ila.push_back(line);
      p51.insert(p51.end(), {"{   NOP }", "END;", "$41 {`A´}"});
      ila.push_back("  NOP");
    }
    ila.push_back(";");
    EXPECT_EQ(Output("p51"), AcuteBytes(CrLfLines(p51)));
    EXPECT_EQ(Output("ila"), kIlaHeader + CrLfLines(ila));
    EXPECT_EQ(log.Lines(), logged);
  }
}

TEST_F(ProcedureDirectives, TheInlineFileIsMadeOncePerRunAndOnlyWhenNeeded) {
  RunOn({"PROCEDURE A; {*ASSEMBLER}", "BEGIN", " NOP", "END;", "PROCEDURE B; {*ASSEMBLER}", "BEGIN",
         " RET", "END;"});
  EXPECT_EQ(Output("ila"), kIlaHeader + CrLfLines({"A:", " NOP", ";", "B:", " RET", ";"}));

  // A run without assembler procedures leaves the earlier file alone.
  RunOn({"PROCEDURE C; {*EXTERNAL}"});
  // Both runs share one directory, so this is still the first run's file, while IlaMade tells only
  // of the latest run.
  EXPECT_EQ(Output("ila"), kIlaHeader + CrLfLines({"A:", " NOP", ";", "B:", " RET", ";"}));
  EXPECT_FALSE(state.IlaMade);
  EXPECT_EQ(*state.ProcNames, Lines{"C"});
}

TEST_F(ProcedureDirectives, BothMarksMakeAnExternalProcedure) {
  RunOn({"PROCEDURE Both; {*EXTERNAL} {*ASSEMBLER}", "BEGIN", "END;"});
  // The external mark wins, so no body is opened and BEGIN and END; pass through as ordinary
  // lines.
  EXPECT_EQ(Output("p51"),
            CrLfLines({"PROCEDURE Both; {*EXTERNAL} {*ASSEMBLER}", "BEGIN", "END;"}));
  EXPECT_FALSE(test::Exists(dir.File("demo.ila")));
  EXPECT_EQ(log.Lines(), Lines{"External procedure BOTH processed."});
}

TEST_F(ProcedureDirectives, TheSourceEndingInsideABodyIsReported) {
  RunOn({"PROCEDURE Delay; {*ASSEMBLER}", "BEGIN", "  NOP"});
  EXPECT_EQ(Output("p51"), CrLfLines({"PROCEDURE Delay; {*ASSEMBLER}", "BEGIN", "{   NOP }"}));
  // The inline file still gets its closing semicolon, but no END; is added to the compiler source.
  EXPECT_EQ(Output("ila"), kIlaHeader + CrLfLines({"DELAY:", "  NOP", ";"}));
  EXPECT_EQ(log.Lines(), (Lines{"Assembler procedure DELAY: processed.",
                                "Error - End of file inside assembler procedure DELAY:"}));
}

TEST_F(ProcedureDirectives, DirectiveLinesLeaveTheCommentStateAlone) {
  // The comment opened in the first line stays open through both directives and the body, whatever
  // braces they hold, even the one after END;. So 'A' is still hidden, the brace behind it closes
  // the comment, and 'B' is converted.
  RunOn({"{ a comment that", "PROCEDURE P; {*EXTERNAL}", "PROCEDURE Q; {*ASSEMBLER}", "BEGIN",
         "  MOV A,#'}'", "END; }", "goes on 'A' }", "'B'"});
  EXPECT_EQ(log.Lines(),
            (Lines{"External procedure P processed.", "Assembler procedure Q: processed."}));
  EXPECT_EQ(Output("p51"),
            AcuteBytes(CrLfLines({"{ a comment that", "PROCEDURE P; {*EXTERNAL}",
                                  "PROCEDURE Q; {*ASSEMBLER}", "BEGIN", "{   MOV A,#'}' }",
                                  "END; }", "goes on 'A' }", "$42 {`B´}"})));
}

TEST(ProcedureName, IsTheIdentifierAfterTheKeyword) {
  // The result is in upper case, and empty when no identifier is found. In the fallback, "12345678
  // NAME(X);" has nine characters before the N, so reading starts exactly at the name; SHORT has
  // no tenth character and gives nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"PROCEDURE DELAY; {*ASSEMBLER}", "DELAY"},
      {"procedure Delay_2; {*assembler}", "DELAY_2"},
      {"Function get(x: byte): byte; {*external}", "GET"},
      {"PROCEDURE  FOO; {*EXTERNAL}", "FOO"},
      {"PROCEDURE\tFOO; {*EXTERNAL}", "FOO"},
      {"PROCEDURE FOO(A: BYTE); {*ASSEMBLER}", "FOO"},
      {"FUNCTION BAR: BYTE; {*ASSEMBLER}", "BAR"},
      {"  FUNCTION GET_2(X: BYTE): BYTE; {*EXTERNAL}", "GET_2"},
      {"PROCEDURE FOO {*EXTERNAL}", "FOO"},
      {"FUNCTION F; PROCEDURE P; {*EXTERNAL}", "F"},
      {"{*EXTERNAL} PROCEDURE P;", "P"},
      {"PROCEDURE ; {*EXTERNAL}", ""},
      {"PROCEDURE", ""},
      // Without either word the name is read from the tenth character on.
      {"EXTERNAL  SENDBYTE; {*EXTERNAL}", "SENDBYTE"},
      {"12345678 NAME(X); {*EXTERNAL}", "NAME"},
      {"SHORT", ""},
  };
  for (auto [line, name] : cases) EXPECT_EQ(ProcedureName(line), name) << line;
}

}  // namespace
}  // namespace merrow
